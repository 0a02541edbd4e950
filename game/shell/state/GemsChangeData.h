/*
 * Carries one change of the gem balance as a value whose members are all const, so what a receiver
 * reads is what the change was made with. Either class takes its source as an enum value or as
 * text; the enum form converts with ToString and delegates, so consumers deal with one string
 * form. No amount is checked here: PlayerStateData refuses negative ones when it applies the
 * change.
 */
#pragma once

#include "engine/math/Vector.h"
#include "game/shell/data/EconomyEnums.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Game {

// Gems added to the balance: how many, where they fly from (for the HUD), and the source for
// the analytics.
class GemsIncreasedData {
public:
    GemsIncreasedData(int64_t amount, const Engine::Vector3& gemsPosition, GemsChangerGroupType groupType,
                      GemsChangerId changerId)
        : GemsIncreasedData(amount, gemsPosition, groupType, ToString(changerId)) {}
    GemsIncreasedData(int64_t amount, const Engine::Vector3& gemsPosition, GemsChangerGroupType groupType,
                      std::string changerId)
        : Amount(amount), GemsPosition(gemsPosition), GroupType(groupType), ChangerId(std::move(changerId)) {}

    // Const members allow copying but rule out assignment, so a held instance can't be overwritten
    // with another.
    const int64_t Amount;
    const Engine::Vector3 GemsPosition;
    const GemsChangerGroupType GroupType;
    const std::string ChangerId;
};

// Gems spent.
class GemsDecreasedData {
public:
    GemsDecreasedData(int64_t amount, GemsChangerGroupType groupType, GemsChangerId changerId)
        : GemsDecreasedData(amount, groupType, ToString(changerId)) {}
    GemsDecreasedData(int64_t amount, GemsChangerGroupType groupType, std::string changerId)
        : Amount(amount), GroupType(groupType), ChangerId(std::move(changerId)) {}

    const int64_t Amount;
    const GemsChangerGroupType GroupType;
    const std::string ChangerId;
};

} // namespace Game
