#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/settings/interface/LevelsProgressSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/level/LevelsProgressViews.h"

#include <memory>

namespace Engine {
class RectTransform;
}

namespace Game {

// The row of level points around the current level (from AvailableFromLevel on, with the
// interface): LevelsInBar points starting half a row before the current level (never before
// the first), each in its level type's sprite, passed ones in colour, regular levels numbered
// from 1; the current point pulses. Shown at each load, hidden while the run goes.
class LevelsProgressController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    LevelsProgressController(LevelsProgressView& view, std::shared_ptr<GameModel> model,
                             std::shared_ptr<LevelsProgressSettings> settings, std::shared_ptr<ILevelsService> levelsService);

    bool IsAvailable() const;
    void OnLoaded();
    void Show();
    void Hide();
    void Fill();
    void Update(float deltaTime) override;

private:
    Engine::Handle<LevelsProgressView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<LevelsProgressSettings> _settings;
    std::shared_ptr<ILevelsService> _levelsService;
    Engine::Handle<Engine::RectTransform> _currentPointTransform;
    bool _hasCurrentPoint = false;
};
REFLECT_TYPE(LevelsProgressController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
