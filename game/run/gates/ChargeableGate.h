#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/run/gates/IThrowTarget.h"
#include "game/shell/data/LevelObjectEnums.h"

#include <string>

namespace Engine {
class Collider;
class ParticleSystem;
class Text3D;
class Transform;
} // namespace Engine

namespace Game {

class Bullet;

// The base of every gate charged by bullets. A finite gate counts its hits down from its
// capacity and is charged at 0 (Charged, once); an infinite one (the gun gate) counts up without
// end. The chargeable-gates controllers count the hits; the kinds' controllers listen to the
// same signals behind them. A bullet entering the gate's trigger raises BulletTriggered and is
// stopped, counted or not.
//
// A finite gate's counter never goes below 0: a gate of capacity 0 or less is charged by its
// first hit and reads as charged from then on.
class ChargeableGate : public Engine::Component, public IThrowTarget {
public:
    // Set when the template is built (or the gate is laid out in a scene).
    int _capacity = 0;         // the capacity in force (SetChargeCapacity)
    int _capacityInternal = 0; // the capacity authored on a gate laid out in a level scene
    Engine::Handle<Engine::Text3D> _counterText;
    Engine::Handle<Engine::Transform> _targetTransform;
    Engine::Handle<Engine::ParticleSystem> _chargedFX;
    Engine::Handle<Engine::ParticleSystem> _particlesFX;
    bool _isHidableCounter = false;

    // Raised once when a finite gate's counter reaches 0.
    Corvane::Signals::Signal<ChargeableGate*> Charged;
    // Raised on every new counter value.
    Corvane::Signals::Signal<ChargeableGate*> CounterChanged;
    // Raised on every bullet contact.
    Corvane::Signals::Signal<ChargeableGate*> BulletTriggered;

    ChargeableGate() = default;
    // The copy is the author's data: no listeners, the counter at its capacity's value.
    ChargeableGate(const ChargeableGate& other);

    bool IsCounterInfinite() const { return _isCounterInfinite; }
    void SetCounterInfinite(bool infinite) { _isCounterInfinite = infinite; }
    bool IsHidableCounter() const { return _isHidableCounter; }
    int Capacity() const override { return _capacity; }
    int Counter() const { return _counter; }
    // Where a thrown pickup aims: the target transform's world position (the gate's own without one).
    Engine::Vector3 TargetPosition() const override;

    // The pickup kind that can be thrown into this gate.
    CollectableType ThrowableType() const override = 0;

    // The capacity in force, then ResetCounter.
    void SetChargeCapacity(int value);
    // Counter back to the capacity (0 or more on a finite gate), its text shown, scale 1.
    virtual void ResetCounter();
    // One hit: an infinite gate counts up, a finite one down (DecreaseCounter). Returns the new value.
    int UpdateCounter() override;
    // One down, never below 0; returns the new value.
    int DecreaseCounter();
    // One up; returns the new value.
    int IncreaseCounter();
    // Shows the value and raises CounterChanged; at 0 on a finite gate plays the charge effect and
    // raises Charged (the listeners run within this call).
    void SetCounterValue(int value) override;
    // The counter text: the value's decimal text.
    virtual void SetText(int value);
    // Uniform local scale of the counter text.
    void SetCounterScale(float scale);
    bool IsCharged() const { return _counter == 0; }
    bool IsNotCharged() const override { return _counter > 0; }
    // World position and rotation of the gate.
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    // Stops the bullet (nothing calls it in play: the trigger contact does the same).
    void OnBulletImpact(Bullet& bullet);
    // For a gate laid out in a level scene: the authored capacity clamped to 0 or more; the kinds
    // extend it.
    virtual void Redraw();

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void SetCounterText(const std::string& text);

    int _counter = 0;
    bool _isCounterInfinite = false;
};

} // namespace Game
