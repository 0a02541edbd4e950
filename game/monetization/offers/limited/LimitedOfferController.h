#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"
#include "game/monetization/offers/limited/LimitedOfferService.h"
#include "game/shell/services/purchases/IIAPService.h"
#include "game/shell/settings/interface/LimitedOfferSettings.h"
#include "game/shell/state/PlayerStateData.h"

#include <memory>

namespace Game {

// Opens "LimitedOffer" on the level loads where it belongs: every load of AvailableFromLevel while
// its time runs, and a later level only while it was never shown; never before the store is up
// or once no-ads is bought. It ends every sale: once the popup that sold the bundle has hidden,
// and also for a purchase the store answers after the popup was closed (the pending mark left by
// the buy grants the bundle then), it opens the free "MonsterUnlock" of the reward monster, waits
// for the popup queue to empty and reloads the same level.
class LimitedOfferController : public Corvane::Essence::Controller {
public:
    LimitedOfferController(std::shared_ptr<PlayerStateData> playerState, std::shared_ptr<LimitedOfferSettings> settings,
                           std::shared_ptr<LimitedOfferService> service, std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                           std::shared_ptr<IIAPService> iapService);
    ~LimitedOfferController() override;

    // The opening rule on its own.
    static bool ShouldOpen(int levelNumber, int availableFromLevel, bool wasShown) {
        return levelNumber == availableFromLevel || (levelNumber > availableFromLevel && !wasShown);
    }

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnPurchaseSuccess(const IAPType& type);
    void OnPurchaseFailed(const IAPType& type);
    void OnPurchaseCompleted();
    Engine::Routine UnlockAndReloadRoutine(MonsterType monster);
    void Unsubscribe();

    std::shared_ptr<PlayerStateData> _playerState;
    std::shared_ptr<LimitedOfferSettings> _settings;
    std::shared_ptr<LimitedOfferService> _service;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::shared_ptr<IIAPService> _iapService;
    std::weak_ptr<void> _iapLife;
    bool _isSubscribed = false;
};
REFLECT_TYPE(LimitedOfferController, Corvane::Essence::Controller);

} // namespace Game
