#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"

namespace Engine {
class Collider;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

// A pickup lying on the road. The inner part (_localTransform) bobs and spins while the root
// stays aligned to the road; Triggered fires when the hero or a squad monster runs into it.
class CollectableView : public Engine::Behaviour<CollectableView> {
public:
    Engine::Handle<Engine::Transform> _localTransform;
    Engine::Handle<Engine::ParticleSystem> _collectFX;
    Engine::Handle<Engine::Collider> _collider;

    Corvane::Signals::Signal<CollectableView> Triggered;

    CollectableView() = default;
    CollectableView(const CollectableView&) = default;

    // The moving inner part (the view's own transform when none is set).
    Engine::Transform& LocalTransform();

    // Inner part at scale 1 and local y 0, collider on, scene object shown.
    void ResetView();
    void PlayCollectFX();
    void DisableCollider();
    void EnbableCollider();
    void SetLocalScale(float scale);

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
