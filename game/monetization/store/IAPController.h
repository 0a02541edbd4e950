#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/monetization/store/IAPSettings.h"
#include "game/shell/services/loading/ILoaderView.h"
#include "game/shell/services/purchases/IIAPService.h"

#include <memory>

namespace Game {

// Starts the store at the first level load (and again at each later one until it is up) and
// veils the screen with the loader overlay while a purchase runs.
class IAPController : public Corvane::Essence::Controller {
public:
    IAPController(std::shared_ptr<ILoaderView> loaderView, std::shared_ptr<IIAPService> iapService,
                  std::shared_ptr<IAPSettings> settings);
    ~IAPController() override;

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnPurchaseStarted();
    void OnPurchaseFinished();
    void Unsubscribe();

    std::shared_ptr<ILoaderView> _loaderView;
    std::shared_ptr<IIAPService> _iapService;
    std::shared_ptr<IAPSettings> _settings;
    std::weak_ptr<void> _iapLife;
    bool _subscribed = false;
};
REFLECT_TYPE(IAPController, Corvane::Essence::Controller);

} // namespace Game
