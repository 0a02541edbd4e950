#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/growth/GrowthBarView.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/settings/gameplay/MonsterGrowthSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

// The companion's growth on the big boss's levels, in steps of one upgrader pickup: upgraders
// add a step, downgraders take one (not below 0), obstacle hits knock a share of the level's
// upgraders off, and a hit that leaves nothing makes the growth negative (the companion dies).
// Each change publishes MonsterEvents.Growth with steps / upgraders; the bar eases towards it.
// Nothing creates this controller in play.
class GrowthBarController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    GrowthBarController(GrowthBarView& view, std::shared_ptr<GameModel> model, std::shared_ptr<MonsterGrowthSettings> settings,
                        std::shared_ptr<std::vector<UpgraderView*>> upgraders);

    int Size() const { return _size; }
    int MaximumSize() const { return _maximumSize; }
    float TargetProgress() const { return _targetProgress; }
    float CurrentProgress() const { return _currentProgress; }

    void Update(float deltaTime) override;

protected:
    void OnDisabled() override;

private:
    void OnLoaded();
    void OnStarted();
    void OnReceived(const CollectableType& type);
    void OnObstacleHit();
    void OnEvolveButtonPressed();
    void FillBar();
    void HideBar();
    void Publish();
    void Reset();

    Engine::Handle<GrowthBarView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MonsterGrowthSettings> _settings;
    std::shared_ptr<std::vector<UpgraderView*>> _upgraders;
    int _size = 0;
    int _maximumSize = 0;
    float _targetProgress = 0.0f;
    float _currentProgress = 0.0f;
};
REFLECT_TYPE(GrowthBarController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
