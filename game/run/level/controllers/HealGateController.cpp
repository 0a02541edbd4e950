/*
 * Turns the signal of each heal gate into one game event. Loading subscribes to the gates in the
 * shared list and remembers them; clearing unsubscribes from the remembered ones.
 */
#include "game/run/level/controllers/HealGateController.h"

#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Events::GatesEvents;
using Events::LevelEvents;

HealGateController::HealGateController(std::shared_ptr<std::vector<HealGateView*>> views) : _views(std::move(views)) {
    AddListener(LevelEvents::Loaded, this, &HealGateController::OnLevelLoaded);
    AddListener(LevelEvents::Clear, this, &HealGateController::OnLevelClear);
}

// Disposal and destruction both detach, so no gate is left with a handler of a dead controller.
// The second run finds an empty list and does nothing.
HealGateController::~HealGateController() { OnLevelClear(); }

void HealGateController::OnDispose() { OnLevelClear(); }

void HealGateController::OnLevelLoaded() {
    for (HealGateView* view : *_views) {
        // A signal keeps one copy of a handler: a second load adds nothing.
        view->Passed.AddListener(this, &HealGateController::OnPassed);
        // Kept as a handle because the gate may be destroyed before the clearing, which then skips
        // it.
        _listened.emplace_back(view);
    }
}

void HealGateController::OnLevelClear() {
    for (const Engine::Handle<HealGateView>& handle : _listened) {
        if (HealGateView* view = handle.Get()) view->Passed.RemoveListener(this, &HealGateController::OnPassed);
    }
    _listened.clear();
}

void HealGateController::OnPassed() { DispatchEvent(GatesEvents::HealGatePassed); }

} // namespace Game
