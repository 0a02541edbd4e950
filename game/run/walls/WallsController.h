#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/obstacles/WallView.h"
#include "game/shell/services/economy/MultiplierService.h"
#include "game/shell/settings/gameplay/WallsSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

// The multiplier walls behind the last arena: built once, placed and hidden at every load,
// raised one by one with falling multipliers after a won battle, armed by the final kick so only
// the walls above the earned multiplier stop the boss, and broken as it flies through (each
// break is GameEvents.MultiplierReached). Bound on request and asked for by nobody, so it never
// acts in play.
class WallsController : public Corvane::Essence::Controller {
public:
    // A wall stops the boss only when its multiplier is above the target by more than this.
    static constexpr float ArmingMargin = 0.0001f;

    WallsController(WallsView& view, std::shared_ptr<GameModel> model, std::shared_ptr<WallsSettings> settings,
                    std::shared_ptr<MultiplierService> multiplierService);
    ~WallsController() override;

    const std::vector<WallView*>& Walls() const { return _walls; }
    static bool IsArmed(float wallMultiplier, float targetMultiplier) {
        return wallMultiplier > targetMultiplier + ArmingMargin;
    }

protected:
    void OnInitialized() override;
    void OnDisabled() override;
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void Reset();
    void OnBattleWin();
    void OnFinalKick();
    void OnWallTriggered(const WallView& wall);
    void OnWallCollided(const WallView& wall);
    void StopLastWallPhysics();
    WallView* Find(const WallView& wall) const;
    void Unsubscribe();
    static Engine::Routine ShowRoutine(std::weak_ptr<Corvane::Essence::Controller> life, WallsController* self);
    static Engine::Routine RiseRoutine(Engine::Handle<WallView> wall, float height, float duration);
    static Engine::Routine StopPhysicsRoutine(Engine::Handle<WallView> wall, float delay);

    Engine::Handle<WallsView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<WallsSettings> _settings;
    std::shared_ptr<MultiplierService> _multiplierService;
    std::shared_ptr<Engine::GameObject> _template;
    std::vector<WallView*> _walls;
    std::vector<Engine::Handle<WallView>> _wallHandles;
    Engine::Handle<WallView> _lastWall;
    bool _isInitialized = false;
};
REFLECT_TYPE(WallsController, Corvane::Essence::Controller);

} // namespace Game
