#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/HudButtonView.h"

#include <memory>

namespace Game {

// The development builds' restart button: hidden at every load and restart, shown once the
// run has started (invisible but still tappable while the interface is switched off), hidden
// with its animation at the win; a tap restarts the level. Other builds never show it.
class RestartButtonController : public Corvane::Essence::Controller {
public:
    RestartButtonController(RestartButtonView& view, std::shared_ptr<GameModel> model);
    ~RestartButtonController() override;

protected:
    void OnDispose() override;

private:
    void HideAtOnce();
    void OnStarted();
    void OnCompleted();
    void OnClicked();
    void Unsubscribe();

    Engine::Handle<RestartButtonView> _view;
    std::shared_ptr<GameModel> _model;
};
REFLECT_TYPE(RestartButtonController, Corvane::Essence::Controller);

} // namespace Game
