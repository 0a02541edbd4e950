#pragma once

#include "engine/math/Vector.h"
#include "game/shell/data/LevelObjectEnums.h"

namespace Game {

// What a throw needs of a chargeable gate (every chargeable gate is one): the pickup kind it takes, its capacity, whether it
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

} // namespace Game
