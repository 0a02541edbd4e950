/*
 * Two movements share the team's root transform: a timed step back run as a coroutine, and a run
 * along the road made in FixedUpdate while _isRunning is set. Level and battle events switch
 * between them. The load, restart and battle start handlers cancel a pending step before they use
 * the root, so the two don't write its position against each other.
 */
#include "game/run/monsters/controllers/MonstersBadController.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/EventCatalogue.h"

namespace Game {

using namespace Events;
using Corvane::Animation::Tweener;

MonstersBadController::MonstersBadController(std::shared_ptr<GameModel> model, MonstersBadView& view,
                                             std::shared_ptr<MonstersSettings> settings, std::shared_ptr<RoadService> road,
                                             MainArenaView& arena)
    : _model(std::move(model)), _view(view), _settings(std::move(settings)), _road(std::move(road)), _arena(arena) {
    AddListener(LevelEvents::Loaded, this, &MonstersBadController::OnLoaded);
    AddListener(LevelEvents::Restart, this, &MonstersBadController::OnRestart);
    AddListener(GameEvents::ArenaReached, this, &MonstersBadController::OnArenaReached);
    AddListener(BattleEvents::Started, this, &MonstersBadController::OnBattleStarted);
    AddListener(BattleEvents::Failed, this, &MonstersBadController::OnBattleFailed);
}

void MonstersBadController::Stop() {
    _isRunning = false;
    StopAllCoroutines();
}

void MonstersBadController::OnLoaded() {
    Stop();
    Engine::Transform& root = _view.GetTransform();
    if (!_model->ActiveArenasData.empty()) {
        const ArenaTransformData& arena = _model->CurrentBattleArena();
        root.SetPositionAndRotation(arena.Position, arena.Rotation);
    }
    // Read back from the root after the optional placement, so a level without active arenas
    // restarts from wherever the root already stood.
    _initialPos = root.Position();
}

void MonstersBadController::OnRestart() {
    Stop();
    _view.GetTransform().SetPosition(_initialPos);
}

void MonstersBadController::OnArenaReached() { StartCoroutine(StepRoutine()); }

Engine::Routine MonstersBadController::StepRoutine() {
    Engine::Transform* root = &_view.GetTransform();
    const Engine::Vector3 start = root->Position();
    // The arena's forward is where the road goes on: the team backs away from the coming hero.
    const Engine::Vector3 target = start + StepDistance * _arena.GetTransform().Forward();
    // The tween runs over many frames, so it holds a handle and skips its write once the transform
    // is gone.
    Engine::Handle<Engine::Transform> life(root);
    Engine::Routine tween = Tweener::Tween(StepDuration, [life, start, target](float t) {
        if (Engine::Transform* live = life.Get()) live->SetPosition(Engine::VectorMath::Lerp(start, target, t));
    });
    co_await std::move(tween);
}

void MonstersBadController::OnBattleStarted() {
    // The step back is over by now; it must not pull the running team back.
    StopAllCoroutines();
    // Measured from where the team stands now, so the run starts without a jump even if the step
    // back was cut short.
    _distance = _road->GetDistance(_view.GetTransform().Position());
    _isRunning = true;
}

void MonstersBadController::FixedUpdate() {
    if (!_isRunning) return;
    _distance += _settings->RunningSpeedZ;
    Engine::Transform& root = _view.GetTransform();
    // The height is taken before Travel and written back after it, so following the road doesn't
    // raise or lower the team.
    const float height = root.Position().y;
    _road->Travel(root, _distance);
    Engine::Vector3 position = root.Position();
    position.y = height;
    root.SetPosition(position);
}

} // namespace Game
