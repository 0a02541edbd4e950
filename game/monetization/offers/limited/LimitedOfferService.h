#pragma once

#include "engine/dates/DateTime.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "framework/events/Signal.h"
#include "game/monetization/offers/limited/LimitedOfferMonsterProvider.h"
#include "game/monetization/offers/limited/LimitedOfferSkinProvider.h"
#include "game/monetization/store/INoAdsOffer.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/services/economy/UpgradesService.h"
#include "game/shell/settings/interface/LimitedOfferSettings.h"
#include "game/shell/state/PlayerStateData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Game {

// The limited offer's rules: whether it may open, its wall-clock timer (started at the first
// showing, kept in the preferences across restarts) and its bundle (gems, hats, monster).
//
// The bundle is granted once per transaction: a buy marks the purchase pending in the
// preferences, and only a store success that finds the mark grants the bundle (ClaimBundle),
// whether the popup is still open or not; a restored no-ads finds no mark and grants no-ads alone.
class LimitedOfferService : public INoAdsOffer {
public:
    static constexpr const char* EndDateTimeKey = "LimitedOffer_EndDateTime";
    static constexpr const char* PurchasePendingKey = "LimitedOffer_PurchasePending";

    LimitedOfferService(std::shared_ptr<PlayerStateData> playerState, std::shared_ptr<LimitedOfferSettings> settings,
                        std::shared_ptr<LimitedOfferSkinProvider> skinProvider,
                        std::shared_ptr<LimitedOfferMonsterProvider> monsterProvider,
                        std::shared_ptr<UpgradesService> upgradesService);

    bool IsOfferAvailable() const override;
    // Starts the timer unless it runs already: the end is written once and flushed.
    void InitOfferTimer();
    // Whole seconds to the end (negative once past); 0 while no timer was started.
    int GetOfferTimeoutSeconds() const;
    bool IsOfferActive() const { return GetOfferTimeoutSeconds() > 0; }
    const std::optional<Engine::DateTime>& EndDateTime() const { return _endDateTime; }

    int64_t GetGemsRewards() const;
    // The rounding rule over the integer part of multiplier x base price, the product taken in
    // single precision.
    static int64_t GemsRewards(float multiplier, int64_t basePrice, const Corvane::Formatters::LongRoundingRule& rule);

    MonsterType GetRewardMonsterType() const { return _monsterProvider->GetRewardMonsterType(); }
    std::shared_ptr<Engine::Sprite> GetRewardMonsterSprite() const { return _monsterProvider->GetMonsterSprite(); }
    std::vector<std::shared_ptr<Engine::Sprite>> GetRewardHatsSprites() const;
    // The hats' sprites, then the monster's small sprite.
    std::vector<ILoadableAsset*> GetLoadableAssets() const;
    void ClaimSkins() { _skinProvider->ClaimSkins(); }

    // The transaction mark.
    void MarkPurchasePending();
    void ClearPurchasePending();
    bool IsPurchasePending() const;
    // While the popup waits for the store's answer to its own buy, the popup grants the bundle;
    // otherwise the offer's start-up controller does.
    bool IsPopupBuying() const { return _isPopupBuying; }
    void SetPopupBuying(bool value) { _isPopupBuying = value; }
    // The popup is queued or on screen (from its request until it has hidden or was cleared).
    bool IsPopupOpen() const { return _isPopupOpen; }
    void SetPopupOpen(bool value) { _isPopupOpen = value; }
    // Grants the gems (flying from gemsPosition) and the hats when a purchase is pending, and
    // clears the mark; false, granting nothing, without one. The caller announces the hat change.
    bool ClaimBundle(const Engine::Vector3& gemsPosition);

    // The popup that sold the bundle has hidden: the offer's controller shows the monster and
    // reloads the level.
    Corvane::Signals::Signal<> PurchaseCompleted;

private:
    void ReadEndDateTime();

    std::shared_ptr<PlayerStateData> _playerState;
    std::shared_ptr<LimitedOfferSettings> _settings;
    std::shared_ptr<LimitedOfferSkinProvider> _skinProvider;
    std::shared_ptr<LimitedOfferMonsterProvider> _monsterProvider;
    std::shared_ptr<UpgradesService> _upgradesService;
    std::optional<Engine::DateTime> _endDateTime;
    bool _isPopupBuying = false;
    bool _isPopupOpen = false;
};
REFLECT_TYPE(LimitedOfferService, INoAdsOffer);

} // namespace Game
