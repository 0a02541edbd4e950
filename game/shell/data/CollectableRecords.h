#pragma once

#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/data/ViewTypes.h"

#include <utility>
#include <vector>

namespace Game {

// Pickups of a kind credited in an amount (the gems flying from a chest gate).
struct CollectableClaimData {
    CollectableType Type = CollectableType::Unknown;
    int Amount = 0;

    CollectableClaimData() = default;
    CollectableClaimData(CollectableType type, int amount) : Type(type), Amount(amount) {}
};

// The pickup views of one kind placed in a level.
struct CollectablesList {
    std::vector<CollectableView*> Items;
    CollectableType Type = CollectableType::Unknown;

    CollectablesList() = default;
    CollectablesList(std::vector<CollectableView*> items, CollectableType type) : Items(std::move(items)), Type(type) {}
};

// The chargeable gate views of a level.
class ChargeableGatesList {
public:
    explicit ChargeableGatesList(std::vector<ChargeableGate*> gates) : Gates(std::move(gates)) {}
    const std::vector<ChargeableGate*> Gates;
};

} // namespace Game
