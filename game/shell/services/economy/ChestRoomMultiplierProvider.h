#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/services/economy/MultiplierService.h"

#include <memory>

namespace Game {

// The chest room's multiplier: the best multiplier of the current power level.
class ChestRoomMultiplierProvider {
public:
    explicit ChestRoomMultiplierProvider(std::shared_ptr<MultiplierService> multiplierService)
        : _multiplierService(std::move(multiplierService)) {}

    float GetMultiplier() const { return _multiplierService->GetMaxTargetMultiplier(); }

private:
    std::shared_ptr<MultiplierService> _multiplierService;
};
REFLECT_TYPE(ChestRoomMultiplierProvider);

} // namespace Game
