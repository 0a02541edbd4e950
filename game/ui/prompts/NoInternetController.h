#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"
#include "game/shell/state/PlayerStateData.h"

#include <memory>

namespace Game {

// Opens "NoInternet" when a level has loaded (or a boss is beaten) while the phone has no
// network, outside the editor, with ads on and from the level counter AvailableFromLevel. Hears
// its events first (priority High).
class NoInternetController : public Corvane::Essence::Controller {
public:
    static constexpr int AvailableFromLevel = 1;

    NoInternetController(std::shared_ptr<PlayerStateData> playerState, std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);

    bool ShouldBlock() const;

private:
    void Check();

    std::shared_ptr<PlayerStateData> _playerState;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
};
REFLECT_TYPE(NoInternetController, Corvane::Essence::Controller);

} // namespace Game
