#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"
#include "game/monetization/offers/onetime/OneTimeOfferModel.h"
#include "game/monetization/offers/onetime/OneTimeOfferSettings.h"
#include "game/monetization/offers/onetime/OneTimeOfferSkinProvider.h"
#include "game/monetization/offers/onetime/OneTimeOfferStateProvider.h"
#include "game/shell/state/PlayerStateData.h"

#include <memory>

namespace Game {

// Opens "OneTimeOffer" with the next not-owned hat when it is due: on the hat catalogue's load
// (which first loads the offer's state), on every level load and when the application resumes.
// Due means: no VIP subscription, switched on, the state provider agrees, a hat to give, and
// CooldownSeconds passed since the last offer. Each offer moves the rotation on and restarts
// the cooldown.
class OneTimeOfferController : public Corvane::Essence::Controller {
public:
    OneTimeOfferController(std::shared_ptr<PlayerStateData> playerState, std::shared_ptr<OneTimeOfferModel> model,
                           std::shared_ptr<OneTimeOfferSettings> settings, std::shared_ptr<OneTimeOfferSkinProvider> skinProvider,
                           std::shared_ptr<OneTimeOfferStateProvider> stateProvider,
                           std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);

    bool IsPopupAvailable() const;
    bool IsCooldownOver() const;

protected:
    void OnApplicationResume() override;

private:
    void OnSkinShopLoaded();
    void TryShow();
    void Show();

    std::shared_ptr<PlayerStateData> _playerState;
    std::shared_ptr<OneTimeOfferModel> _model;
    std::shared_ptr<OneTimeOfferSettings> _settings;
    std::shared_ptr<OneTimeOfferSkinProvider> _skinProvider;
    std::shared_ptr<OneTimeOfferStateProvider> _stateProvider;
    std::weak_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    bool _isStateLoaded = false;
};
REFLECT_TYPE(OneTimeOfferController, Corvane::Essence::Controller);

} // namespace Game
