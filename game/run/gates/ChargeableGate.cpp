/*
 * Holds a gate's hit counter, shows it as text and raises signals when it changes or runs out.
 * Counting and announcing are two steps: UpdateCounter changes the number, and the caller passes
 * the result to SetCounterValue, which shows it and raises the signals. The trigger handler does
 * not count by itself; that is left to the listeners of BulletTriggered.
 */
#include "game/run/gates/ChargeableGate.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Text3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/extensions/scene/TransformExtensions.h"
#include "framework/formatters/NumericStringExtensions.h"
#include "game/run/pools/Bullet.h"
#include "game/shell/utils/DirtyUtil.h"

#include <algorithm>

namespace Game {

// The signals are missing from this list, so a copy starts with none of the original's listeners.
// A data field added to the class must be added here too, or copies get its default value.
ChargeableGate::ChargeableGate(const ChargeableGate& other)
    : Engine::Component(other),
      _capacity(other._capacity),
      _capacityInternal(other._capacityInternal),
      _counterText(other._counterText),
      _targetTransform(other._targetTransform),
      _chargedFX(other._chargedFX),
      _particlesFX(other._particlesFX),
      _isHidableCounter(other._isHidableCounter),
      _counter(other._counter),
      _isCounterInfinite(other._isCounterInfinite) {}

Engine::Vector3 ChargeableGate::TargetPosition() const {
    if (const Engine::Transform* target = _targetTransform.Get()) return target->Position();
    return const_cast<ChargeableGate*>(this)->GetTransform().Position();
}

void ChargeableGate::SetChargeCapacity(int value) {
    _capacity = value;
    ResetCounter();
    DirtyUtil::SetDirty(_counterText.Get());
}

void ChargeableGate::ResetCounter() {
    // A finite gate with capacity -3 starts at 0, an infinite one at -3. The text and scale are
    // set directly, without CounterChanged or Charged, so a reset to 0 does not count as a charge.
    _counter = _isCounterInfinite ? _capacity : std::max(0, _capacity);
    SetText(_counter);
    SetCounterScale(1.0f);
}

int ChargeableGate::UpdateCounter() {
    if (_isCounterInfinite) return ++_counter;
    return DecreaseCounter();
}

int ChargeableGate::DecreaseCounter() {
    // Never below 0, so a charged gate stays charged (IsCharged) whatever its capacity was.
    _counter = std::max(0, _counter - 1);
    return _counter;
}

int ChargeableGate::IncreaseCounter() { return ++_counter; }

// Leaves _counter untouched: the value must already be stored, as UpdateCounter does.
// CounterChanged comes before Charged, so a listener to Charged can replace an animation that the
// change has just started.
void ChargeableGate::SetCounterValue(int value) {
    SetText(value);
    CounterChanged.Invoke(this);
    // No earlier charge is remembered here: another call with 0 on a finite gate would raise
    // Charged again, so raising it once depends on the caller ceasing to count.
    if (value == 0 && !_isCounterInfinite) {
        if (Engine::ParticleSystem* fx = _chargedFX.Get()) fx->Play(true);
        Charged.Invoke(this);
    }
}

void ChargeableGate::SetText(int value) { SetCounterText(Corvane::Utils::NumericStringExtensions::ToCachedString(value)); }

void ChargeableGate::SetCounterText(const std::string& text) {
    if (Engine::Text3D* label = _counterText.Get()) {
        if (label->Text() != text) label->SetText(text);
    }
}

void ChargeableGate::SetCounterScale(float scale) {
    if (Engine::Text3D* label = _counterText.Get()) Corvane::Extensions::TransformExtensions::SetScale(label->GetTransform(), scale);
}

void ChargeableGate::SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
}

void ChargeableGate::OnBulletImpact(Bullet& bullet) { bullet.Stop(); }

void ChargeableGate::Redraw() { _capacityInternal = std::max(0, _capacityInternal); }

void ChargeableGate::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Bullet")) return;
    // Listeners run before the bullet is stopped. An object tagged Bullet but without the
    // component still raises the signal; there is just nothing to stop.
    BulletTriggered.Invoke(this);
    if (Bullet* bullet = object.GetComponent<Bullet>()) bullet->Stop();
}

// The copy constructor took over the source's handles; remapping points them at the clone's own
// parts, so that its counter does not write to the source's label.
void ChargeableGate::OnCloned(const Engine::CloneMap& map) {
    _counterText = map.Remap(_counterText);
    _targetTransform = map.Remap(_targetTransform);
    _chargedFX = map.Remap(_chargedFX);
    _particlesFX = map.Remap(_particlesFX);
}

} // namespace Game
