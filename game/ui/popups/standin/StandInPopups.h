#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/popups/BasePopupController.h"
#include "game/ui/popups/standin/StandInPopupView.h"

#include <functional>
#include <memory>

namespace Game {

// "MonstersUpgrade" until the monster popups land: closes one frame after it shows, so the battle that asked for it goes on.
class MonstersUpgradeStandInPopupController : public Corvane::Popups::BasePopupController<> {
public:
    explicit MonstersUpgradeStandInPopupController(MonstersUpgradeStandInPopupView& view);

protected:
    void OnPopupShown() override;
};
REFLECT_TYPE(MonstersUpgradeStandInPopupController, Corvane::Popups::BasePopupController<>);

} // namespace Game
