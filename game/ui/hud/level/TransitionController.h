#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/interface/TransitionSettings.h"
#include "game/ui/hud/level/TransitionView.h"

#include <memory>

namespace Game {

// The cover of level switches: the screen goes to the transition colour when the next level is
// asked for and loads, and clears again over Duration (unscaled) two frames after the level is
// loaded, restarted or revived (or a flash is asked for). A cover stops a fade that runs, so the
// screen stays covered until the next fade.
class TransitionController : public Corvane::Essence::Controller {
public:
    TransitionController(TransitionView& view, std::shared_ptr<TransitionSettings> settings);

    void Cover();
    void CoverAndFade();

private:
    void CoverView();
    static Engine::Routine FadeRoutine(TransitionController* self);

    Engine::Handle<TransitionView> _view;
    std::shared_ptr<TransitionSettings> _settings;
};
REFLECT_TYPE(TransitionController, Corvane::Essence::Controller);

} // namespace Game
