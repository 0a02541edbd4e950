#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class MeshRenderer;
}

namespace Game {

// The pad at the road's start; the environment gives its renderer the road material.
class RoadStartSegmentView : public Engine::Behaviour<RoadStartSegmentView> {
public:
    Engine::Handle<Engine::MeshRenderer> _meshRenderer;

    RoadStartSegmentView() = default;
    RoadStartSegmentView(const RoadStartSegmentView&) = default;

    Engine::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }

    void OnCloned(const Engine::CloneMap& map) override;
};

// One block of the endless road laid after the main arena. The level controller lays
// BlocksCount of them BlockLength apart under one parent; when the hero leaves a block it jumps
// to the front of the strip, so the blocks leapfrog ahead of him for as long as he runs.
class InfiniteRoadSegmentView : public Engine::Behaviour<InfiniteRoadSegmentView> {
public:
    static constexpr int BlocksCount = 15;
    static constexpr float BlockLength = 4.0f;
    static constexpr float LeapDistance = BlocksCount * BlockLength;

    InfiniteRoadSegmentView() = default;
    InfiniteRoadSegmentView(const InfiniteRoadSegmentView&) = default;

    void OnTriggerExit(Engine::Collider& other) override;
};

} // namespace Game
