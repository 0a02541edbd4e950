#pragma once

#include "engine/math/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

// An arena on the road. Its trigger hears the hero only: a collider of an object tagged "Hero"
// entering it raises Triggered; squad monsters, bullets and the rest pass unheard.
class SimpleArenaView : public Engine::Behaviour<SimpleArenaView> {
public:
    // Set when the scene is built.
    Engine::Handle<Engine::Transform> _centerTransform;
    Engine::Handle<Engine::MeshRenderer> _meshRenderer;

    Corvane::Signals::Signal<> Triggered;

    SimpleArenaView() = default;
    SimpleArenaView(const SimpleArenaView&) = default;

    Engine::Transform* CenterTransform() const { return _centerTransform.Get(); }
    Engine::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCloned(const Engine::CloneMap& map) override;
};

// The final arena at the road's end: its floor and collider meshes follow the arena size, a
// stadium shows on gym levels, and the finisher point is where the endless road starts.
class MainArenaView : public Engine::Behaviour<MainArenaView, SimpleArenaView> {
public:
    Engine::Handle<Engine::MeshFilter> _meshFilter;
    Engine::Handle<Engine::MeshCollider> _meshCollider;
    Engine::Handle<Engine::GameObject> _stadium;
    Engine::Handle<Engine::Transform> _finisherPoint;

    MainArenaView() = default;
    MainArenaView(const MainArenaView&) = default;

    Engine::Transform* FinisherPoint() const { return _finisherPoint.Get(); }

    void SetMesh(std::shared_ptr<Engine::Mesh> mesh);
    void SetColliderMesh(std::shared_ptr<const Engine::Mesh> mesh);
    // The centre transform's local z.
    void SetCenterPositionZ(float z);
    void SetStadiumActive(bool value);

    void OnCloned(const Engine::CloneMap& map) override;
};

// An intermediate arena of a gym level, with the effects of a won stage.
class MiddleArenaView : public Engine::Behaviour<MiddleArenaView, SimpleArenaView> {
public:
    std::vector<Engine::Handle<Engine::ParticleSystem>> _winEffects;

    MiddleArenaView() = default;
    MiddleArenaView(const MiddleArenaView&) = default;

    // Every effect in list order, each with its children.
    void PlayWinEffects();

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
