#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/gameplay/TutorialSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/level/TutorialView.h"

#include <memory>

namespace Game {

// The hand hints: the moving hand at every load and restart (while the interface shows), the
// tapping hand at the chest, each faded in over HideDuration and out again when the run starts
// or the charge ends. Every show or hide first stops the fade that runs, so a quick hide and
// show keeps the hint on screen.
class TutorialController : public Corvane::Essence::Controller {
public:
    TutorialController(TutorialView& view, std::shared_ptr<GameModel> model, std::shared_ptr<TutorialSettings> settings);

    void ShowMoving();
    void ShowTapping();
    void Show(TutorialType type);
    void Hide();

private:
    void StopFade();
    static Engine::Routine FadeIn(Engine::Handle<TutorialView> view, float duration);
    static Engine::Routine FadeOut(Engine::Handle<TutorialView> view, float duration);

    Engine::Handle<TutorialView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<TutorialSettings> _settings;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _fade;
};
REFLECT_TYPE(TutorialController, Corvane::Essence::Controller);

} // namespace Game
