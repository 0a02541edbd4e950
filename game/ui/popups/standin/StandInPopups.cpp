#include "game/ui/popups/standin/StandInPopups.h"

#include "engine/routines/Waits.h"

#include <utility>

namespace Game {

namespace {

// One frame later, while the popup is still shown (its routines stop when it hides).
Engine::Routine AnswerNextFrame(std::function<void()> answer) {
    Engine::NextFrame frame;
    co_await frame;
    answer();
}

} // namespace

// --- MonstersUpgrade ---

MonstersUpgradeStandInPopupController::MonstersUpgradeStandInPopupController(MonstersUpgradeStandInPopupView& view)
    : BasePopupController(view) {}

void MonstersUpgradeStandInPopupController::OnPopupShown() {
    StartCoroutine(AnswerNextFrame([this] { HidePopup(); }));
}

} // namespace Game
