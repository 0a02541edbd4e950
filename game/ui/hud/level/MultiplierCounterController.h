#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/shell/services/economy/MultiplierService.h"
#include "game/shell/settings/interface/MultiplierCounterSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/level/MultiplierCounterView.h"

#include <memory>

namespace Game {

// The multiplier label of the chest's charge: from the chest it shows the multiplier the power
// reached so far, following the multiplier service's target every frame until the hero wins,
// then pulses once. Its rays turn by RaysSpeed degrees each frame while it shows (per frame, not
// per second). Hidden at once at every load and restart.
class MultiplierCounterController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    MultiplierCounterController(MultiplierCounterView& view, std::shared_ptr<GameModel> model,
                                std::shared_ptr<MultiplierCounterSettings> settings,
                                std::shared_ptr<MultiplierService> multiplierService);

    bool IsVisible() const { return _isVisible; }

    void Show();
    void Hide();
    void HideImmediately();
    void OnChestReached();
    void OnMultiplierReached(const float& multiplier);
    void Update(float deltaTime) override;

private:
    void PlayPulse();
    static Engine::Routine FollowRoutine(MultiplierCounterController* self);

    Engine::Handle<MultiplierCounterView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MultiplierCounterSettings> _settings;
    std::shared_ptr<MultiplierService> _multiplierService;
    bool _isVisible = false;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _pulse;
};
REFLECT_TYPE(MultiplierCounterController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
