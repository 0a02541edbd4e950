#pragma once

#include "engine/math/Vector.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/data/ViewTypes.h"

namespace Game {

// What a throw needs of a chargeable gate: the pickup kind it takes, its capacity, whether it
// still needs charging, where throws land, and its counter.
class IThrowTarget {
public:
    virtual ~IThrowTarget() = default;
    virtual CollectableType ThrowableType() const = 0;
    virtual int Capacity() const = 0;
    // The counter is above 0.
    virtual bool IsNotCharged() const = 0;
    virtual Engine::Vector3 TargetPosition() const = 0;
    // One down (a gate with an endless counter: one up); the value to show when the throw lands.
    virtual int UpdateCounter() = 0;
    virtual void SetCounterValue(int value) = 0;
};

// The throw target of each chargeable gate that takes throws, by gate: a gate registers itself
// while it exists, so GatesEvents.GateTriggered, which carries the gate, finds its target.
class ThrowTargets {
public:
    static void Register(const ChargeableGate* gate, IThrowTarget& target);
    static void Unregister(const ChargeableGate* gate);
    // Null for a gate that never registered.
    static IThrowTarget* Find(const ChargeableGate* gate);
};

} // namespace Game
