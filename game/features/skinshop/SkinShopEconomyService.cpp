#include "game/features/skinshop/SkinShopEconomyService.h"

#include <cmath>
#include <limits>

namespace Game {

SkinShopEconomyService::SkinShopEconomyService(std::shared_ptr<PlayerStateData> player, std::shared_ptr<UpgradesService> upgrades,
                                               std::shared_ptr<SkinShopSettings> settings)
    : _player(std::move(player)), _upgrades(std::move(upgrades)), _settings(std::move(settings)) {}

int64_t SkinShopEconomyService::Scaled(float multiplier, int64_t base) const {
    // The product is taken in single precision, as the prices were tuned with it.
    const float product = multiplier * static_cast<float>(base);
    // Truncated toward zero; a product beyond the 64-bit range (or not a number) is pinned
    // instead of converted out of range.
    int64_t whole = 0;
    if (std::isnan(product)) whole = 0;
    else if (product >= 9.2233715e18f) whole = std::numeric_limits<int64_t>::max();
    else if (product <= -9.2233715e18f) whole = std::numeric_limits<int64_t>::min();
    else whole = static_cast<int64_t>(product);
    return _settings->RoundRule.Round(whole);
}

int64_t SkinShopEconomyService::GetSkinPrice(int index) const {
    const int64_t level = 12 * static_cast<int64_t>(index) + 12;
    const int clamped = level > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(level);
    return Scaled(_settings->BasePriceMultiplier, _upgrades->GetBasePrice(clamped));
}

int64_t SkinShopEconomyService::GetEarnAmount() const { return Scaled(_settings->EarnGemsMultiplier, _upgrades->GetBasePrice()); }

bool SkinShopEconomyService::IsVideoAvailable() const { return !_player->IsVipSubscription(); }

bool SkinShopEconomyService::IsPurchaseAvailable(SkinType, int64_t price) const { return _player->GemsBalance > price; }

} // namespace Game
