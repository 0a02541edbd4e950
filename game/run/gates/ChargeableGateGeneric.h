#pragma once

#include "game/run/gates/ChargeableGate.h"

namespace Game {

// A chargeable gate tied to its authored level record T: GetData gives the gate as a record
// (its world position and rotation, the authored capacity and the kind's own fields), for a
// level laid out in a scene and its export.
template <class T>
class ChargeableGateGeneric : public ChargeableGate {
public:
    using LevelData = T;

    ChargeableGateGeneric() = default;
    ChargeableGateGeneric(const ChargeableGateGeneric&) = default;

    virtual T GetData() = 0;
};

} // namespace Game
