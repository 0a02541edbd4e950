#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/gates/ChestGateView.h"
#include "game/shell/settings/gameplay/ChestGatesSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/counters/GemsAnchorView.h"

#include <memory>
#include <vector>

namespace Game {

// The chest gates: the chest pulses with every hit; once charged it shrinks away in fireworks,
// its gems burst out and fly one after another to the gems anchor, and while the hero runs its
// rewards are claimed (CollectablesEvents.Claim). A restart stops a burst and its flights.
class ChestGatesController : public Corvane::Essence::Controller {
public:
    ChestGatesController(std::shared_ptr<std::vector<ChestGateView*>> gates, std::shared_ptr<GameModel> model,
                         std::shared_ptr<ChestGatesSettings> settings, GemsAnchorView& gemsAnchor);
    ~ChestGatesController() override;

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnLevelRestart();
    void OnLevelClear();
    void OnCounterChanged(ChargeableGate* const& gate);
    void OnCharged(ChargeableGate* const& gate);

    static Engine::Routine GemBurst(ChestGatesController* self, Engine::Handle<ChestGateView> gate,
                                    std::weak_ptr<Corvane::Essence::Controller> life);
    static Engine::Routine GemSpread(Engine::Handle<GemParticleView> gem, std::shared_ptr<ChestGatesSettings> settings);
    static Engine::Routine GemFlight(Engine::Handle<GemParticleView> gem, Engine::Handle<GemsAnchorView> anchor,
                                     std::shared_ptr<ChestGatesSettings> settings, std::weak_ptr<Corvane::Essence::Controller> life);

    std::shared_ptr<std::vector<ChestGateView*>> _gates;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<ChestGatesSettings> _settings;
    Engine::Handle<GemsAnchorView> _gemsAnchor;
    std::vector<Engine::Handle<ChestGateView>> _listened;
};
REFLECT_TYPE(ChestGatesController, Corvane::Essence::Controller);

} // namespace Game
