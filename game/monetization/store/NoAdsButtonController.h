#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "framework/popups/IPopupsManager.h"
#include "game/monetization/store/INoAdsButtonView.h"
#include "game/monetization/store/INoAdsOffer.h"
#include "game/shell/services/purchases/IIAPService.h"
#include "game/shell/settings/interface/NoAdsButtonSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// Records a completed no-ads purchase for the whole game (whoever started it): the player state
// keeps it, GameEvents.NoAdsPurchased tells the rest. Its HUD button is never offered (the
// no-ads product is sold through the limited offer), so every show request hides it. A click
// opens the offer's popup while the offer is available, else buys no-ads directly; without an
// offer (null) it always buys.
class NoAdsButtonController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    NoAdsButtonController(INoAdsButtonView& view, std::shared_ptr<GameModel> model, std::shared_ptr<NoAdsButtonSettings> settings,
                          std::shared_ptr<INoAdsOffer> offer, std::shared_ptr<IIAPService> iapService,
                          std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);
    ~NoAdsButtonController() override;

    void Update(float deltaTime) override;
    static constexpr bool IsButtonAvailable = false;

protected:
    void OnDispose() override;

private:
    void Show();
    void Hide();
    void OnClicked();
    void OnPurchaseSuccess(const IAPType& type);
    void Unsubscribe();

    INoAdsButtonView* _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<NoAdsButtonSettings> _settings;
    std::shared_ptr<INoAdsOffer> _offer;
    std::shared_ptr<IIAPService> _iapService;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::weak_ptr<void> _iapLife;
    bool _subscribed = false;
};
REFLECT_TYPE(NoAdsButtonController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
