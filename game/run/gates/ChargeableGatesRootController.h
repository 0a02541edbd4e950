#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/run/gates/ChestGateView.h"
#include "game/run/gates/EvoGateView.h"
#include "game/run/gates/GunGateView.h"
#include "game/run/gates/MonsterGateView.h"

#include <memory>
#include <vector>

namespace Game {

// Makes one ChargeableGatesController per gate kind, in a fixed order: monster, evolution, chest
// and gun gates. Created before the kinds' own controllers, so on every gate the counting
// listeners come first.
class ChargeableGatesRootController : public Corvane::Essence::Controller {
public:
    ChargeableGatesRootController(std::shared_ptr<std::vector<MonsterGateView*>> monsterGates,
                                  std::shared_ptr<std::vector<EvoGateView*>> evoGates,
                                  std::shared_ptr<std::vector<ChestGateView*>> chestGates,
                                  std::shared_ptr<std::vector<GunGateView*>> gunGates);

protected:
    void OnInitialized() override;

private:
    template <class View>
    void CreateFor(std::shared_ptr<std::vector<View*>> views);

    std::shared_ptr<std::vector<MonsterGateView*>> _monsterGates;
    std::shared_ptr<std::vector<EvoGateView*>> _evoGates;
    std::shared_ptr<std::vector<ChestGateView*>> _chestGates;
    std::shared_ptr<std::vector<GunGateView*>> _gunGates;
};
REFLECT_TYPE(ChargeableGatesRootController, Corvane::Essence::Controller);

} // namespace Game
