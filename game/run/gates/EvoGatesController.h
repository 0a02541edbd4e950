#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/gates/EvoGateView.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/EvoGatesSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

// The evolution gates: their looks, the bobbing arrow of an open gate, the sideways swing of a
// movable gate in phase with the hero's distance, the opening of a charged Chargeable gate, and
// MonsterEvents.Upgrade / Downgrade each time the hero crosses a field.
class EvoGatesController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    EvoGatesController(std::shared_ptr<std::vector<EvoGateView*>> gates, std::shared_ptr<GameModel> model,
                       std::shared_ptr<EvoGatesSettings> settings, std::shared_ptr<RoadService> roadService);
    ~EvoGatesController() override;

    void Update(float deltaTime) override;

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnLevelRestart();
    void OnLevelClear();
    void OnCharged(ChargeableGate* const& gate);
    void OnPassed(EvoGateView* const& gate);

    std::shared_ptr<std::vector<EvoGateView*>> _gates;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<EvoGatesSettings> _settings;
    std::shared_ptr<RoadService> _roadService;
    // The gates listened to, so the clearing reaches each even after the list changed.
    std::vector<Engine::Handle<EvoGateView>> _listened;
};
REFLECT_TYPE(EvoGatesController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
