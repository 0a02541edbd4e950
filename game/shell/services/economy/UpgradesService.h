#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/shell/services/economy/MultiplierService.h"

#include <cstdint>
#include <memory>

namespace Game {

// The price of the next power upgrade, and the base price the meta features scale their rewards
// and prices by: the multiplier of the power level times PowerPriceBase (a float product,
// truncated), brought to a round value by the settings' rounding rule.
class UpgradesService {
public:
    UpgradesService(std::shared_ptr<GameModel> model, std::shared_ptr<UpgradesSettings> settings,
                    std::shared_ptr<MultiplierService> multiplierService);

    int64_t GetPowerPrice(int level) const;
    int64_t GetPowerPrice() const;
    // The power price for Power, 0 for any other type.
    int64_t GetUpgradePrice(UpgradeType type) const;
    int64_t GetUpgradePrice(UpgradeType type, int level) const;
    int64_t GetBasePrice() const;
    int64_t GetBasePrice(int level) const;
    // Diagnostic: logs the price and multiplier of levels 1 to 100 as warnings.
    void PrintValues() const;

private:
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<UpgradesSettings> _settings;
    std::shared_ptr<MultiplierService> _multiplierService;
};
REFLECT_TYPE(UpgradesService);

} // namespace Game
