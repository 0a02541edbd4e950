#pragma once

#include "engine/reflect/Reflect.h"
#include "game/run/scenery/ConfettiView.h"
#include "game/shell/settings/gameplay/ConfettiSettings.h"
#include "game/shell/state/GameModel.h"
#include "framework/context/Controller.h"

#include <memory>

namespace Game {

// Confetti where a boss was beaten, facing along the farthest arena; hidden at every load and
// restart. Its start is announced as GameEvents.Confetti for the sounds and the haptics.
class ConfettiController : public Corvane::Essence::Controller {
public:
    ConfettiController(ConfettiView& view, std::shared_ptr<GameModel> model, std::shared_ptr<ConfettiSettings> settings);
    ~ConfettiController() override;

    void OnBossBeaten();

protected:
    void OnDispose() override;

private:
    void OnStarted();
    void Hide();

    Engine::Handle<ConfettiView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<ConfettiSettings> _settings;
};
REFLECT_TYPE(ConfettiController, Corvane::Essence::Controller);

} // namespace Game
