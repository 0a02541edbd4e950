#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Zentrio {
class IMediation;
}

namespace Game {

// The banner: requested once the player state is loaded, when ads are on in this build and the
// player has not bought no-ads (at once, or when the mediation reports initialised); hidden for
// good on the no-ads purchase and when the debug panel shows. A no-ads purchase before the
// mediation is initialised drops the waiting request, and the listener checks again when it
// fires, so no banner ever shows after no-ads.
class BannersController : public Corvane::Essence::Controller {
public:
    explicit BannersController(std::shared_ptr<GameModel> model);
    ~BannersController() override;

    bool IsWaitingForMediation() const { return _initializedListener != 0; }

protected:
    void OnDispose() override;

private:
    bool WantsBanner() const;
    void OnPlayerStateLoaded();
    void OnNoAdsPurchased();
    void HideBanner();
    void DropListener();

    std::shared_ptr<GameModel> _model;
    int _initializedListener = 0;
    std::weak_ptr<Zentrio::IMediation> _mediation;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
REFLECT_TYPE(BannersController, Corvane::Essence::Controller);

} // namespace Game
