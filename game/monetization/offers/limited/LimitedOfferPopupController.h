#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Updatable.h"
#include "framework/popups/BasePopupController.h"
#include "framework/popups/IPopupsManager.h"
#include "game/monetization/offers/limited/LimitedOfferPopupView.h"
#include "game/monetization/offers/limited/LimitedOfferService.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/services/purchases/IIAPService.h"
#include "game/shell/settings/interface/LimitedOfferSettings.h"
#include "game/shell/state/PlayerStateData.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"

#include <memory>

namespace Game {

// "LimitedOffer": starts the offer's timer at its first showing, loads and shows the bundle, and
// counts down every frame; it hides itself once when the time is up while no purchase is asked.
// Buying asks the store once per press series; the store's success grants the bundle, waits
// PopupHideDelay and hides, and the hidden popup hands over to the monster unlock and the level
// reload (LimitedOfferService.PurchaseCompleted). A failure makes the popup usable again.
// StandInPopupAnswers closes it one frame after the show, whatever it answers but Wait.
class LimitedOfferPopupController : public Corvane::Popups::BasePopupController<>, public Corvane::Essence::IUpdatable {
public:
    LimitedOfferPopupController(LimitedOfferPopupView& view, std::shared_ptr<LimitedOfferSettings> settings,
                                std::shared_ptr<LimitedOfferService> service, std::shared_ptr<PlayerStateData> playerState,
                                std::shared_ptr<IIAPService> iapService, std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                std::shared_ptr<IAssetsLoader> assetsLoader, std::shared_ptr<StandInPopupAnswers> answers);
    ~LimitedOfferPopupController() override;

    void Update(float deltaTime) override;
    void Request(Engine::AnyRef data = nullptr) override;

    bool IsPurchaseRequested() const { return _isPurchaseRequested; }
    bool IsTimedOut() const { return _isTimedOut; }
    // The bundle is on screen (the assets are in).
    bool IsContentShown() const { return _isContentShown; }

protected:
    void OnPopupShown() override;
    void OnPopupHidden() override;
    void OnDispose() override;

private:
    Engine::Routine ShowRoutine();
    Engine::Routine AfterPurchaseRoutine();
    void FillView(LimitedOfferPopupView& view);
    void UpdateTimer();
    void Hide();
    void OnCtaPressed();
    void OnClosePressed();
    void OnTimerEnded();
    void OnPurchaseSuccess(const IAPType& type);
    void OnPurchaseFailed(const IAPType& type);
    void Unsubscribe();

    Engine::Handle<LimitedOfferPopupView> _view;
    std::shared_ptr<LimitedOfferSettings> _settings;
    std::shared_ptr<LimitedOfferService> _service;
    std::shared_ptr<PlayerStateData> _playerState;
    std::shared_ptr<IIAPService> _iapService;
    // Held weakly: the manager owns this controller, so a strong hold would keep both alive.
    std::weak_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::shared_ptr<IAssetsLoader> _assetsLoader;
    std::shared_ptr<StandInPopupAnswers> _answers;
    std::weak_ptr<void> _iapLife;
    std::vector<ILoadableAsset*> _heldAssets;
    bool _isPurchaseRequested = false;
    bool _isTimedOut = false;
    bool _isContentShown = false;
    bool _isGranting = false;
    bool _hasSentShow = false;
    bool _isSubscribed = false;
};
REFLECT_TYPE(LimitedOfferPopupController, Corvane::Popups::BasePopupController<>, Corvane::Essence::IUpdatable);

} // namespace Game
