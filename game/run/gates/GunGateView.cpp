/*
 * Keeps a gun gate's numbers and look in step: the upgrade step times a count gives the total,
 * whose sign picks the body and wall materials and whose value fills the counter text. Redraw and
 * ResetCounter both end in SetText, which reads the step and the text format, so the type and step
 * should be set before them. The trigger callbacks hide the wall when the hero enters and raise
 * HeroPassed when the hero leaves.
 */
#include "game/run/gates/GunGateView.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/CompositeFormat.h"
#include "framework/extensions/scene/TransformExtensions.h"

namespace Game {

// HeroPassed is left out of this list, so a copy starts without the source's listeners. A new
// field has to be added here by hand, or copies get its default value.
GunGateView::GunGateView(const GunGateView& other)
    : Behaviour<GunGateView, ChargeableGateGeneric<GunGateLevelData>>(other),
      _type(other._type),
      _rateParent(other._rateParent),
      _damageParent(other._damageParent),
      _resistanceParent(other._resistanceParent),
      _upgradeStep(other._upgradeStep),
      _stepText(other._stepText),
      meshRenderer(other.meshRenderer),
      greenMaterial(other.greenMaterial),
      redMaterial(other.redMaterial),
      wallMeshRenderer(other.wallMeshRenderer),
      greenWallMaterial(other.greenWallMaterial),
      redWallMaterial(other.redWallMaterial),
      _negativeChargeFX(other._negativeChargeFX),
      _textFormat(other._textFormat),
      _value(other._value) {}

void GunGateView::SetType(GunGateType type) {
    _type = type;
    const char* format = nullptr;
    switch (type) {
    case GunGateType::Rate: format = "<sprite=0>{0}{1}"; break;
    case GunGateType::Damage: format = "<sprite=1>{0}{1}"; break;
    case GunGateType::Resistance: format = "<sprite=2>{0}{1}"; break;
    }
    // An unknown type leaves before the icons and the format are touched. For a known one the new
    // format only reaches the counter at the next SetText.
    if (!format) return;
    if (Engine::GameObject* rate = _rateParent.Get()) rate->SetActive(type == GunGateType::Rate);
    if (Engine::GameObject* damage = _damageParent.Get()) damage->SetActive(type == GunGateType::Damage);
    if (Engine::GameObject* resistance = _resistanceParent.Get()) resistance->SetActive(type == GunGateType::Resistance);
    _textFormat = format;
}

// Only the step's own text changes here (0.5 reads 0.50); the total and its colours follow at the
// next SetText.
void GunGateView::SetUpgradeStep(float step) {
    _upgradeStep = step;
    if (Engine::Text3D* text = _stepText.Get()) text->SetText(Engine::Format("{0:F2}", step));
}

void GunGateView::ResetState() {
    if (Engine::Text3D* text = _stepText.Get()) Corvane::Extensions::TransformExtensions::SetScale(text->GetTransform(), 1.0f);
    if (Engine::Renderer* wall = wallMeshRenderer.Get()) wall->GetGameObject().SetActive(true);
}

// Uses the live counter, not the value last shown: a step of -0.5 and a counter of 10 give -5.
float GunGateView::GetTotalUpgrade() const { return _upgradeStep * static_cast<float>(_counter); }

void GunGateView::PlayChargeFx() {
    // The sign comes from the value last shown, so the effect matches the colour on screen even if
    // the counter has moved on.
    Engine::ParticleSystem* fx = _value * _upgradeStep < 0.0f ? _negativeChargeFX.Get() : _chargedFX.Get();
    if (fx) fx->Play(true);
}

// Counting starts at the capacity and goes up: with a capacity of -10 and a step of 0.5 the gate
// opens at -5.00 in red, and ten hits bring it to 0.00 in green.
void GunGateView::ResetCounter() {
    _isCounterInfinite = true;
    _counter = _capacity;
    SetText(_capacity);
    SetCounterScale(1.0f);
}

void GunGateView::SetText(int value) {
    _value = static_cast<float>(value);
    const float total = _upgradeStep * static_cast<float>(value);
    const bool red = total < 0.0f;
    if (Engine::Renderer* body = meshRenderer.Get()) {
        // A material that isn't set leaves the renderer with the one it has.
        if (const auto& material = red ? redMaterial : greenMaterial) body->SetSharedMaterial(material);
    }
    if (Engine::Renderer* wall = wallMeshRenderer.Get()) {
        if (const auto& material = red ? redWallMaterial : greenWallMaterial) wall->SetSharedMaterial(material);
    }
    SetCounterText(Engine::Format(_textFormat, std::string(), Engine::Format("{0:F2}", total)));
}

void GunGateView::Redraw() {
    // Has to precede ResetCounter, which takes the counter and the shown value from _capacity.
    _capacity = _capacityInternal;
    ResetCounter();
}

GunGateLevelData GunGateView::GetData() {
    GunGateLevelData data;
    data.GateType = _type;
    data.Position = GetTransform().Position();
    data.Rotation = GetTransform().Rotation();
    // The stored capacity is saved, not the running counter, so hits taken in play don't end up in
    // the level data.
    data.Capacity = _capacityInternal;
    data.UpgradeStep = _upgradeStep;
    return data;
}

void GunGateView::OnTriggerEnter(Engine::Collider& other) {
    ChargeableGate::OnTriggerEnter(other);
    if (!other.GetGameObject().CompareTag("Hero")) return;
    if (Engine::Renderer* wall = wallMeshRenderer.Get()) wall->GetGameObject().SetActive(false);
}

void GunGateView::OnTriggerExit(Engine::Collider& other) {
    if (other.GetGameObject().CompareTag("Hero")) HeroPassed.Invoke(this);
}

// Handles copied from the template still point at its parts until they are remapped. The materials
// are shared between gates and need no remapping.
void GunGateView::OnCloned(const Engine::CloneMap& map) {
    ChargeableGate::OnCloned(map);
    _rateParent = map.Remap(_rateParent);
    _damageParent = map.Remap(_damageParent);
    _resistanceParent = map.Remap(_resistanceParent);
    _stepText = map.Remap(_stepText);
    meshRenderer = map.Remap(meshRenderer);
    wallMeshRenderer = map.Remap(wallMeshRenderer);
    _negativeChargeFX = map.Remap(_negativeChargeFX);
}

} // namespace Game
