#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/kit/HidableObject.h"

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine

namespace Game {

// The pointing-hand tutorial: a container the hand is placed in, the hand, and the inner part of
// the hand its tween moves. Its controller comes with the upgrade button.
class FocusedTutorialView : public Engine::Behaviour<FocusedTutorialView, HidableObject> {
public:
    // Set when the view is built.
    Engine::Handle<Engine::Transform> _container;
    Engine::Handle<Engine::Transform> _handTransform;
    Engine::Handle<Engine::RectTransform> _handLocalTransform;

    FocusedTutorialView() = default;
    FocusedTutorialView(const FocusedTutorialView&) = default;

    Engine::Transform* Container() const { return _container.Get(); }
    Engine::Transform* HandTransform() const { return _handTransform.Get(); }
    // The hand's anchored position.
    void SetHandLocalPosition(float x, float y);

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
