/*
 * Turns four typed gate lists into four child controllers, one list each. CreateFor wraps a list
 * in a source whose function appends the gates as ChargeableGate pointers, so a single controller
 * class can serve views of different types.
 */
#include "game/run/gates/ChargeableGatesRootController.h"

#include "engine/reflect/AnyRef.h"
#include "game/run/gates/ChargeableGatesController.h"

#include <utility>

namespace Game {

ChargeableGatesRootController::ChargeableGatesRootController(std::shared_ptr<std::vector<MonsterGateView*>> monsterGates,
                                                             std::shared_ptr<std::vector<EvoGateView*>> evoGates,
                                                             std::shared_ptr<std::vector<ChestGateView*>> chestGates,
                                                             std::shared_ptr<std::vector<GunGateView*>> gunGates)
    : _monsterGates(std::move(monsterGates)), _evoGates(std::move(evoGates)), _chestGates(std::move(chestGates)),
      _gunGates(std::move(gunGates)) {}

template <class View>
void ChargeableGatesRootController::CreateFor(std::shared_ptr<std::vector<View*>> views) {
    auto source = std::make_shared<ChargeableGatesSource>();
    // The lambda holds its own shared_ptr, so the list lives at least as long as the source, and
    // gates added after this call are still found. A null list adds nothing.
    source->Gates = [views](std::vector<ChargeableGate*>& into) {
        if (!views) return;
        into.insert(into.end(), views->begin(), views->end());
    };
    CreateController<ChargeableGatesController>(Engine::AnyRefs{Engine::AnyRef(source)});
}

void ChargeableGatesRootController::OnInitialized() {
    CreateFor(_monsterGates);
    CreateFor(_evoGates);
    CreateFor(_chestGates);
    CreateFor(_gunGates);
}

} // namespace Game
