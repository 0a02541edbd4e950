#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/bigboss/BigBossTextView.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// The big boss's caption: shown when the boss is reached (with the interface on), hidden when
// the battle starts. Nothing creates this controller in play.
class BigBossTextController : public Corvane::Essence::Controller {
public:
    BigBossTextController(BigBossTextView& view, std::shared_ptr<GameModel> model);

private:
    void Show();
    void Hide();

    Engine::Handle<BigBossTextView> _view;
    std::shared_ptr<GameModel> _model;
};
REFLECT_TYPE(BigBossTextController, Corvane::Essence::Controller);

} // namespace Game
