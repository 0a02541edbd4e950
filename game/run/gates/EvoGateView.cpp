/*
 * Shows an evolution gate open or closed and reports the hero's entry. SetType sets the base
 * state: it switches objects and triggers and writes the field's alpha and the arrow's saturation;
 * ResetState and Redraw go back through it. ChargedRoutine brings a closed gate to the open look
 * over time but leaves _type alone, so a later ResetState closes the gate again. Alpha and
 * saturation go through one property block that both renderers share.
 */
#include "game/run/gates/EvoGateView.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Tweener.h"
#include "framework/formatters/NumericStringExtensions.h"
#include "game/run/gates/GateLooks.h"
#include "game/run/gates/TriggerComponent.h"
#include "game/shell/data/ShaderProperties.h"
#include "game/shell/utils/SceneObjectNameExtensions.h"

#include <algorithm>

namespace Game {

namespace {

// Takes a handle and looks the gate up at each tween step, so a gate destroyed halfway is no
// longer touched.
Engine::Routine ChargedRoutine(Engine::Handle<EvoGateView> gate, float duration) {
    EvoGateView* view = gate.Get();
    if (!view) co_return;
    // The triggers swap before the fade starts, so the gate can already be passed while its field
    // is still faint.
    if (TriggerComponent* field = view->_fieldTrigger.Get()) field->SetEnabled(true);
    if (TriggerComponent* track = view->_trackTrigger.Get()) track->SetEnabled(false);
    if (Engine::ParticleSystem* particles = view->_particlesFX.Get()) particles->Play(true);
    Engine::Routine tween = Corvane::Animation::Tweener::Tween(duration, [gate](float p) {
        if (EvoGateView* open = gate.Get()) {
            // Halfway, at p 0.5, the field has alpha 0.25 and the arrow saturation 0.5.
            open->SetFieldAlpha(EvoGateView::FieldAlpha * p);
            open->SetArrowSaturation(p);
        }
    });
    co_await std::move(tween);
}

} // namespace

// Passed, Timer, Distance and _propertyBlock are not copied: a clone starts with no Passed
// listeners, with zero values, and builds its own block on first use. A new field has to be added
// to this list, or clones get its default.
EvoGateView::EvoGateView(const EvoGateView& other)
    : Behaviour<EvoGateView, ChargeableGateGeneric<EvoGateLevelData>>(other),
      _isMovable(other._isMovable),
      _isInverted(other._isInverted),
      _type(other._type),
      _gateTransform(other._gateTransform),
      _arrowTransform(other._arrowTransform),
      _counterObject(other._counterObject),
      _chargeTrack(other._chargeTrack),
      _arrowRenderer(other._arrowRenderer),
      _fieldRenderer(other._fieldRenderer),
      _fieldTrigger(other._fieldTrigger),
      _trackTrigger(other._trackTrigger) {}

void EvoGateView::Awake() {
    SceneObjectNameExtensions::FixName(GetGameObject());
    if (TriggerComponent* field = _fieldTrigger.Get()) field->TriggerEnter.AddListener(this, &EvoGateView::OnFieldEnter);
}

void EvoGateView::OnFieldEnter(Engine::GameObject* const& other) {
    // Objects without the Hero tag and null are ignored. There is no once-only flag, so each entry
    // fires Passed again.
    if (other && other->CompareTag("Hero")) Passed.Invoke(this);
}

void EvoGateView::SetType(EvoGateType type) {
    _type = type;
    const bool chargeable = type == EvoGateType::Chargeable;
    if (Engine::GameObject* counter = _counterObject.Get()) counter->SetActive(chargeable);
    if (Engine::GameObject* track = _chargeTrack.Get()) track->SetActive(chargeable);
    if (TriggerComponent* track = _trackTrigger.Get()) track->SetEnabled(chargeable);
    if (TriggerComponent* field = _fieldTrigger.Get()) field->SetEnabled(!chargeable);
    // An open gate gets alpha 0.5 and saturation 1 at once, the same values ChargedRoutine ends
    // on; a closed one starts from 0 for both.
    SetFieldAlpha(chargeable ? 0.0f : FieldAlpha);
    SetArrowSaturation(chargeable ? 0.0f : 1.0f);
    if (Engine::ParticleSystem* particles = _particlesFX.Get()) {
        if (chargeable) particles->Stop(true);
        else particles->Play(true);
    }
}

void EvoGateView::ResetState() {
    SetType(_type);
    SetOffset(0.0f);
}

void EvoGateView::SetOffset(float value) {
    Engine::Transform* moving = _gateTransform.Get();
    if (!moving) return;
    Engine::Vector3 position = moving->LocalPosition();
    // An inverted gate mirrors the swing: an offset of 2 puts it at x -2. The local y and z are
    // kept.
    position.x = _isInverted ? -value : value;
    moving->SetLocalPosition(position);
}

void EvoGateView::SetArrowY(float value) {
    Engine::Transform* arrow = _arrowTransform.Get();
    if (!arrow) return;
    Engine::Vector3 position = arrow->LocalPosition();
    position.y = value;
    arrow->SetLocalPosition(position);
}

void EvoGateView::SetColorPreset(const EvoGateColorPreset& preset) {
    GateLooks::SetMaterial(_arrowRenderer.Get(), preset.ArrowMaterial.Load());
    GateLooks::SetMaterial(_fieldRenderer.Get(), preset.FieldMaterial.Load());
    GateLooks::SetParticlesColor(_particlesFX.Get(), preset.ParticlesColor);
    if (Engine::Transform* arrow = _arrowTransform.Get()) {
        Engine::Vector3 angles = arrow->LocalEulerAngles();
        // Depends on _type, so the type has to be set before the preset is applied. Every type but
        // Downgrade turns the arrow back to 0, which lets a gate change type without keeping the
        // old angle.
        angles.z = _type == EvoGateType::Downgrade ? 180.0f : 0.0f;
        arrow->SetLocalEulerAngles(angles);
    }
}

Engine::MaterialPropertyBlock& EvoGateView::PropertyBlock() {
    // Built on first use and then kept, so values written by earlier calls stay in the block.
    if (!_propertyBlock) _propertyBlock.emplace();
    return *_propertyBlock;
}

void EvoGateView::SetFieldAlpha(float alpha) {
    Engine::Renderer* field = _fieldRenderer.Get();
    if (!field) return;
    // The shared block may still hold the saturation of an earlier call, so the field is handed
    // both values; SetArrowSaturation does the same with the alpha.
    Engine::MaterialPropertyBlock& block = PropertyBlock();
    block.SetFloat(ShaderProperties::AlphaStart(), alpha);
    field->SetPropertyBlock(block);
}

void EvoGateView::SetArrowSaturation(float saturation) {
    Engine::Renderer* arrow = _arrowRenderer.Get();
    if (!arrow) return;
    Engine::MaterialPropertyBlock& block = PropertyBlock();
    block.SetFloat(ShaderProperties::Saturation(), saturation);
    arrow->SetPropertyBlock(block);
}

Engine::Routine EvoGateView::ChargedCoroutine(float duration) { return ChargedRoutine(Engine::Handle<EvoGateView>(this), duration); }

void EvoGateView::SetText(int value) {
    SetCounterText("<sprite=0>" + Corvane::Utils::NumericStringExtensions::ToCachedString(value));
}

void EvoGateView::Redraw() {
    ChargeableGate::Redraw();
    // Goes by _type alone, so a Chargeable gate that has been opened is drawn closed again.
    SetType(_type);
}

EvoGateLevelData EvoGateView::GetData() {
    EvoGateLevelData data;
    data.Type = _type;
    // Read from the gate's own transform, not from _gateTransform, the part that SetOffset moves.
    data.Position = GetTransform().Position();
    data.Rotation = GetTransform().Rotation();
    data.IsMovable = _isMovable;
    data.Capacity = _capacityInternal;
    return data;
}

void EvoGateView::OnCloned(const Engine::CloneMap& map) {
    ChargeableGate::OnCloned(map);
    // Every handle the copy constructor takes over needs a line here as well, or the clone would
    // go on switching the source gate's parts.
    _gateTransform = map.Remap(_gateTransform);
    _arrowTransform = map.Remap(_arrowTransform);
    _counterObject = map.Remap(_counterObject);
    _chargeTrack = map.Remap(_chargeTrack);
    _arrowRenderer = map.Remap(_arrowRenderer);
    _fieldRenderer = map.Remap(_fieldRenderer);
    _fieldTrigger = map.Remap(_fieldTrigger);
    _trackTrigger = map.Remap(_trackTrigger);
}

} // namespace Game
