#pragma once

#include "engine/reflect/Reflect.h"
#include "game/features/skinshop/ISkinShopEconomyService.h"
#include "game/features/skinshop/model/SkinShopSettings.h"
#include "game/shell/services/economy/UpgradesService.h"
#include "game/shell/state/PlayerStateData.h"

#include <memory>

namespace Game {

// Prices scale the upgrade base price: the hat at list position i costs BasePriceMultiplier
// times the base price of upgrade level 12 (i + 1), a single-precision product truncated and
// then rounded by the settings' rule.
class SkinShopEconomyService : public ISkinShopEconomyService {
public:
    SkinShopEconomyService(std::shared_ptr<PlayerStateData> player, std::shared_ptr<UpgradesService> upgrades,
                           std::shared_ptr<SkinShopSettings> settings);

    int64_t GetSkinPrice(int index) const override;
    int64_t GetEarnAmount() const override;
    bool IsVideoAvailable() const override;
    bool IsPurchaseAvailable(SkinType type, int64_t price) const override;

private:
    int64_t Scaled(float multiplier, int64_t base) const;

    std::shared_ptr<PlayerStateData> _player;
    std::shared_ptr<UpgradesService> _upgrades;
    std::shared_ptr<SkinShopSettings> _settings;
};
REFLECT_TYPE(SkinShopEconomyService, Game::ISkinShopEconomyService);

} // namespace Game
