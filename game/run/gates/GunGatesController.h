#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/gates/GunGateView.h"
#include "game/shell/settings/gameplay/ChestGatesSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

// The gun gates: the counter pulses with every hit (the chest gates' pulse), and when the hero
// leaves a gate with a non-zero total the total goes to the guns: GatesEvents.GunGatePassed,
// then the upgrade of the gate's type. A gate pays out once per run.
class GunGatesController : public Corvane::Essence::Controller {
public:
    GunGatesController(std::shared_ptr<std::vector<GunGateView*>> gates, std::shared_ptr<GameModel> model,
                       std::shared_ptr<ChestGatesSettings> settings);
    ~GunGatesController() override;

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnLevelRestart();
    void OnLevelClear();
    void OnCounterChanged(ChargeableGate* const& gate);
    void OnHeroPassed(GunGateView* const& gate);

    std::shared_ptr<std::vector<GunGateView*>> _gates;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<ChestGatesSettings> _settings;
    std::vector<Engine::Handle<GunGateView>> _listened;
};
REFLECT_TYPE(GunGatesController, Corvane::Essence::Controller);

} // namespace Game
