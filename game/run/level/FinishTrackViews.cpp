/*
 * Fits the finish track to its length and paints its segments. The track view sizes its trigger,
 * while the segment views set colours, material and the multiplier text. Each setter does nothing
 * when its target is absent.
 */
#include "game/run/level/FinishTrackViews.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Transform.h"
#include "game/shell/data/ShaderProperties.h"
#include "game/shell/utils/MultiplierTextUtil.h"

namespace Game {

void FinishTrackView::SetColliderLenght(float length) {
    Engine::BoxCollider* collider = _collider.Get();
    if (!collider) return;
    Engine::Vector3 size = collider->Size();
    Engine::Vector3 center = collider->Center();
    size.z = length;
    // A box extends equally to both sides of its centre, so half the length puts the near face at
    // z 0: a length of 10 gives centre 5 and a span from 0 to 10.
    center.z = length / 2.0f;
    collider->SetSize(size);
    collider->SetCenter(center);
}

void FinishTrackView::OnCloned(const Engine::CloneMap& map) {
    _collider = map.Remap(_collider);
    _segmentsContainer = map.Remap(_segmentsContainer);
}

void FinishTrackSegmentView::SetColors(const Engine::Color& a, const Engine::Color& b) {
    Engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    // The copy constructor leaves the block out, so a cloned segment makes its own here.
    if (!_propertyBlock) _propertyBlock.emplace();
    // Reading the renderer's current values first keeps its other properties when the block is set
    // back.
    renderer->GetPropertyBlock(*_propertyBlock);
    _propertyBlock->SetColor(ShaderProperties::ColorR(), a);
    _propertyBlock->SetColor(ShaderProperties::ColorG(), b);
    renderer->SetPropertyBlock(*_propertyBlock);
}

void FinishTrackSegmentView::SetMaterial(std::shared_ptr<Engine::Material> material) {
    if (Engine::MeshRenderer* renderer = _renderer.Get()) renderer->SetSharedMaterial(std::move(material));
}

void FinishTrackSegmentView::OnCloned(const Engine::CloneMap& map) { _renderer = map.Remap(_renderer); }

void FinishTrackEndSegmentView::SetMultiplier(float multiplier) {
    if (Engine::Text3D* text = _multiplierText.Get()) text->SetText(MultiplierTextUtil::ToMultiplierString(multiplier));
}

void FinishTrackEndSegmentView::OnCloned(const Engine::CloneMap& map) {
    FinishTrackSegmentView::OnCloned(map);
    _multiplierText = map.Remap(_multiplierText);
}

} // namespace Game
