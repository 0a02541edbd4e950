/*
 * Prices power upgrades from the level's multiplier. The other price getters all lead to
 * GetPowerPrice(level), and the overloads without a level take the model's current PowerLevel, so
 * a change there moves upgrade prices and base prices together.
 */
#include "game/shell/services/economy/UpgradesService.h"

#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"

namespace Game {

UpgradesService::UpgradesService(std::shared_ptr<GameModel> model, std::shared_ptr<UpgradesSettings> settings,
                                 std::shared_ptr<MultiplierService> multiplierService)
    : _model(std::move(model)), _settings(std::move(settings)), _multiplierService(std::move(multiplierService)) {}

int64_t UpgradesService::GetPowerPrice(int level) const {
    // A 32-bit product on purpose: base 100 at multiplier 1.4 gives 140 (a double product, 139).
    const float price = _multiplierService->GetMultiplierByLevel(level) * _settings->PowerPriceBase;
    // The fraction is dropped before the rounding rule runs, so 140.7 enters it as 140.
    return _settings->RoundRule.Round(static_cast<int64_t>(price));
}

int64_t UpgradesService::GetPowerPrice() const { return GetPowerPrice(_model->PowerLevel); }

int64_t UpgradesService::GetUpgradePrice(UpgradeType type) const { return GetUpgradePrice(type, _model->PowerLevel); }

int64_t UpgradesService::GetUpgradePrice(UpgradeType type, int level) const {
    // A 0 here means the type has no price in this service, so callers should not read it as a
    // computed power price.
    return type == UpgradeType::Power ? GetPowerPrice(level) : 0;
}

int64_t UpgradesService::GetBasePrice() const { return GetPowerPrice(_model->PowerLevel); }

int64_t UpgradesService::GetBasePrice(int level) const { return GetPowerPrice(level); }

void UpgradesService::PrintValues() const {
    // Passes explicit levels, so the listing does not depend on the player's current PowerLevel.
    for (int level = 1; level <= 100; ++level) {
        Engine::Log::Warning(Engine::Format("Level {0}: {1}, Multiplier: {2:0.0}", level,
                                            _settings->PriceFormatter.Format(GetPowerPrice(level)),
                                            _multiplierService->GetMultiplierByLevel(level)));
    }
}

} // namespace Game
