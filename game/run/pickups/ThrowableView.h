#pragma once

#include "game/run/pickups/CollectableView.h"

namespace Engine {
class TrailRenderer;
}

namespace Game {

// A pickup that can be thrown into a gate: it draws a trail in flight and knows the pool its
// thrown copy goes back to.
class ThrowableView : public Engine::Behaviour<ThrowableView, CollectableView> {
public:
    Engine::Handle<Engine::TrailRenderer> _trailRenderer;
    float _trailTime = 0.0f;

    ThrowableView() = default;
    ThrowableView(const ThrowableView&) = default;

    // The pool a thrown copy returns to (the component holding it; none until throwing exists).
    Engine::Component* PoolRef() const { return _poolRef.Get(); }
    void SetPoolRef(Engine::Component* pool) { _poolRef = Engine::Handle<Engine::Component>(pool); }

    void PlayTrail();
    void StopTrail();

    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::Component> _poolRef;
};

} // namespace Game
