#pragma once

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <optional>

namespace Engine {
class BoxCollider;
class Material;
class MeshRenderer;
class Text3D;
class Transform;
} // namespace Engine

namespace Game {

// The painted track behind the arena that the boss flies along; its trigger spans the track.
class FinishTrackView : public Engine::Behaviour<FinishTrackView> {
public:
    Engine::Handle<Engine::BoxCollider> _collider;
    Engine::Handle<Engine::Transform> _segmentsContainer;

    FinishTrackView() = default;
    FinishTrackView(const FinishTrackView&) = default;

    Engine::Transform* SegmentsContainer() const { return _segmentsContainer.Get(); }
    // The collider `length` long, starting at the track's origin (x and y unchanged).
    void SetColliderLenght(float length);

    void OnCloned(const Engine::CloneMap& map) override;
};

// One painted segment: two colours through the renderer's property block.
class FinishTrackSegmentView : public Engine::Behaviour<FinishTrackSegmentView> {
public:
    Engine::Handle<Engine::MeshRenderer> _renderer;

    FinishTrackSegmentView() = default;
    FinishTrackSegmentView(const FinishTrackSegmentView& other) : Behaviour(other), _renderer(other._renderer) {}

    // "_ColorR" = a and "_ColorG" = b, over the values the renderer already has.
    void SetColors(const Engine::Color& a, const Engine::Color& b);
    void SetMaterial(std::shared_ptr<Engine::Material> material);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    // Made on first use.
    std::optional<Engine::MaterialPropertyBlock> _propertyBlock;
};

// The last segment, with the multiplier it pays.
class FinishTrackEndSegmentView : public Engine::Behaviour<FinishTrackEndSegmentView, FinishTrackSegmentView> {
public:
    Engine::Handle<Engine::Text3D> _multiplierText;

    FinishTrackEndSegmentView() = default;
    FinishTrackEndSegmentView(const FinishTrackEndSegmentView&) = default;

    // "X{0:0.0}" of the multiplier.
    void SetMultiplier(float multiplier);

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
