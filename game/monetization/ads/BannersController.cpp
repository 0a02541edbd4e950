/*
 * Turns game events into banner calls on the mediation. Loading the player state either shows the
 * banner at once or leaves one listener waiting, with its id in _initializedListener (0 for none).
 * The purchase, dispose and destructor paths all end that wait through DropListener.
 */
#include "game/monetization/ads/BannersController.h"

#include "game/shell/events/GameEvents.h"
#include "game/shell/startup/App.h"
#include "platform/publisher/mediation/ZTMediation.h"

#include <utility>

namespace Game {

using Events::GameEvents;

namespace {
constexpr const char* BannerPlacement = "default";
}

BannersController::BannersController(std::shared_ptr<GameModel> model) : _model(std::move(model)) {
    AddListener(GameEvents::PlayerStateLoaded, this, &BannersController::OnPlayerStateLoaded);
    AddListener(GameEvents::NoAdsPurchased, this, &BannersController::OnNoAdsPurchased);
    AddListener(GameEvents::DebugPanelShown, this, &BannersController::HideBanner);
}

BannersController::~BannersController() {
    *_alive = false;
    DropListener();
}

void BannersController::OnDispose() {
    *_alive = false;
    DropListener();
}

bool BannersController::WantsBanner() const { return _model->IsAdsAvailable() && App::IsAdsAvailable(); }

void BannersController::OnPlayerStateLoaded() {
    if (!WantsBanner()) return;
    if (Zentrio::ZTMediationLibrary::IsInitialized()) {
        Zentrio::ZTMediation::ShowBanner(BannerPlacement);
        return;
    }
    if (_initializedListener != 0) return; // one waiting request is enough
    std::shared_ptr<Zentrio::IMediation> mediation = Zentrio::ZTMediation::Shared();
    _mediation = mediation;
    // The lambda holds a raw this, so it checks _alive first: dispose and the destructor set the
    // flag to false, and an expired pointer means the controller is gone.
    _initializedListener = mediation->AddInitializedListener([this, alive = std::weak_ptr<bool>(_alive)](bool) {
        if (alive.expired() || !*alive.lock()) return;
        DropListener();
        if (WantsBanner()) Zentrio::ZTMediation::ShowBanner(BannerPlacement);
    });
}

void BannersController::OnNoAdsPurchased() {
    DropListener();
    HideBanner();
}

void BannersController::HideBanner() { Zentrio::ZTMediation::HideBanner(); }

// The id is cleared before the removal, so a repeated call returns early; a mediation that is
// already destroyed locks to null and needs no removal.
void BannersController::DropListener() {
    if (_initializedListener == 0) return;
    const int id = _initializedListener;
    _initializedListener = 0;
    if (auto mediation = _mediation.lock()) mediation->RemoveInitializedListener(id);
}

} // namespace Game
