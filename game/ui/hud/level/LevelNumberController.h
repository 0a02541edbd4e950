#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/level/LevelNumberView.h"
#include "game/ui/localization/LocalizationService.h"

#include <memory>

namespace Game {

// The level caption: "LevelFormat" with the level the player sees (the counter + 1), set at each
// load; shown with the interface, hidden at the win and behind the character popups.
class LevelNumberController : public Corvane::Essence::Controller {
public:
    static constexpr const char* LevelFormat = "LevelFormat";

    LevelNumberController(LevelNumberView& view, std::shared_ptr<GameModel> model,
                          std::shared_ptr<LocalizationService> localizationService);

    void OnLoaded();
    void Show();
    void Hide();

private:
    Engine::Handle<LevelNumberView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<LocalizationService> _localizationService;
};
REFLECT_TYPE(LevelNumberController, Corvane::Essence::Controller);

} // namespace Game
