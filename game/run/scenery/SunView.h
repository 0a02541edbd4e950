#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Game {

// The sun's light rig: the sun controller turns the inner transform, the rig itself stays
// unrotated.
class SunView : public Engine::Behaviour<SunView> {
public:
    Engine::Handle<Engine::Transform> _innerTransform;

    SunView() = default;
    SunView(const SunView&) = default;

    void SetLocalRotation(const Engine::Quaternion& rotation);

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override { _innerTransform = map.Remap(_innerTransform); }
};

} // namespace Game
