#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/monetization/store/DevelopmentPurchase.h"
#include "game/monetization/store/IAPSettings.h"
#include "game/shell/services/loading/ILoaderView.h"
#include "game/shell/services/purchases/IIAPService.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// Starts the store at the first level load (and again at each later one until it is up) and
// veils the screen with the loader overlay while a purchase runs. It also carries the
// development hook "--buy" (DevelopmentPurchase).
class IAPController : public Corvane::Essence::Controller {
public:
    IAPController(std::shared_ptr<ILoaderView> loaderView, std::shared_ptr<IIAPService> iapService,
                  std::shared_ptr<IAPSettings> settings, std::shared_ptr<GameModel> model);
    ~IAPController() override;

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnPurchaseStarted();
    void OnPurchaseFinished();
    void OnStoreInitialized();
    void BuyDevelopmentPurchase();
    void Unsubscribe();

    std::shared_ptr<ILoaderView> _loaderView;
    std::shared_ptr<IIAPService> _iapService;
    std::shared_ptr<IAPSettings> _settings;
    std::shared_ptr<GameModel> _model;
    std::optional<DevelopmentPurchase> _developmentPurchase;
    bool _developmentPurchaseDue = false;
    std::weak_ptr<void> _iapLife;
    bool _subscribed = false;
};
REFLECT_TYPE(IAPController, Corvane::Essence::Controller);

} // namespace Game
