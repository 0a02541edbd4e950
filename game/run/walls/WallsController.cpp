/*
 * Clones a template into a row of walls, raises them after a won battle and reports each one the
 * boss breaks or hits. Loaded places the root and resets the row, Win starts ShowRoutine, which
 * starts one RiseRoutine per wall, and FinalKick decides which main colliders are on. The walls'
 * own Triggered and Collided events then come back here and go out as GameEvents. _wallHandles
 * runs from the nearest wall to the farthest, and _lastWall holds the wall broken last, so that
 * its physics can be stopped once the next one is hit.
 */
#include "game/run/walls/WallsController.h"

#include "engine/resources/Resources.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/animation/Easing.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::GameEvents;
using Events::LevelEvents;

WallsController::WallsController(WallsView& view, std::shared_ptr<GameModel> model, std::shared_ptr<WallsSettings> settings,
                                 std::shared_ptr<MultiplierService> multiplierService)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)),
      _multiplierService(std::move(multiplierService)) {
    AddListener(LevelEvents::Loaded, this, &WallsController::OnLevelLoaded);
    AddListener(LevelEvents::Restart, this, &WallsController::Reset);
    AddListener(BattleEvents::Win, this, &WallsController::OnBattleWin);
    AddListener(GameEvents::FinalKick, this, &WallsController::OnFinalKick);
}

WallsController::~WallsController() { Unsubscribe(); }

void WallsController::OnDispose() {
    Unsubscribe();
    StopAllCoroutines();
}

// Goes through the handles because it runs from both OnDispose and the destructor, when some walls
// may be destroyed already. The walls were given a plain this, so the listeners have to go before
// the controller does.
void WallsController::Unsubscribe() {
    for (const Engine::Handle<WallView>& handle : _wallHandles) {
        if (WallView* wall = handle.Get()) {
            wall->Triggered.RemoveListener(this, &WallsController::OnWallTriggered);
            wall->Collided.RemoveListener(this, &WallsController::OnWallCollided);
        }
    }
}

void WallsController::OnInitialized() {
    WallsView* root = _view.Get();
    if (!root) return;
    // The template is needed only when there are walls to build; with a total of 0 the loop below
    // does nothing and the controller still counts as initialised.
    if (_settings->TotalWalls > 0) {
        _template = _settings->WallPrefab.IsSet() ? Engine::Resources::Load<Engine::GameObject>(_settings->WallPrefab.Name) : nullptr;
        if (!_template || !_template->GetComponent<WallView>()) {
            LogWarning("No wall template \"" + _settings->WallPrefab.Name + "\": no multiplier walls.");
            // Set on this path too, so that OnDisabled still hides the root although it has no
            // walls.
            _isInitialized = true;
            return;
        }
    }
    for (int i = 0; i < _settings->TotalWalls; ++i) {
        Engine::GameObject* copy = InstantiateTemplate(*_template, root->GetTransform());
        auto* wall = copy->GetComponent<WallView>();
        Engine::Vector3 position = copy->GetTransform().LocalPosition();
        // Counts from 1, so the first wall stands one spacing away from the root: a spacing of 5
        // gives z = 5, 10, 15. The template's x and y are kept.
        position.z = _settings->WallsSpacing * static_cast<float>(i + 1);
        copy->GetTransform().SetLocalPosition(position);
        wall->CacheBricksPositions();
        copy->SetActive(false);
        wall->Triggered.AddListener(this, &WallsController::OnWallTriggered);
        wall->Collided.AddListener(this, &WallsController::OnWallCollided);
        _walls.push_back(wall);
        // Filled in the same order as _walls; ShowRoutine relies on the last entry being the
        // farthest wall.
        _wallHandles.emplace_back(wall);
    }
    _isInitialized = true;
}

void WallsController::OnDisabled() {
    if (_isInitialized)
        if (WallsView* root = _view.Get()) root->GetGameObject().SetActive(false);
    StopAllCoroutines();
}

void WallsController::OnLevelLoaded() {
    if (WallsView* root = _view.Get()) {
        const ArenaTransformData& arena = _model->LastArenaTransformData();
        // The offset is turned with the arena before it is added. With no rotation, an arena at z
        // = 100 and an offset of 20 along z put the root at z = 120.
        root->GetTransform().SetPositionAndRotation(arena.Position + arena.Rotation * _settings->ArenaOffset, arena.Rotation);
    }
    Reset();
}

void WallsController::Reset() {
    // Must come first: a ShowRoutine or RiseRoutine still running would switch on or move walls
    // again after they were reset. It also drops any delayed physics stop.
    StopAllCoroutines();
    const Engine::Quaternion rotation =
        _model->ActiveArenasData.empty() ? Engine::IdentityRotation() : _model->LastArenaTransformData().Rotation;
    for (const Engine::Handle<WallView>& handle : _wallHandles)
        if (WallView* wall = handle.Get()) wall->ResetView(rotation);
    // Otherwise the first break of the next run would schedule a stop for a wall of the previous
    // one.
    _lastWall = {};
    if (WallsView* root = _view.Get()) root->GetGameObject().SetActive(false);
}

void WallsController::OnBattleWin() {
    // The root goes on first, since a wall switched on under an inactive parent would stay hidden.
    if (WallsView* root = _view.Get()) root->GetGameObject().SetActive(true);
    StartCoroutine(ShowRoutine(weak_from_this(), this));
}

// Works on a copy of the handles, so the iteration stays valid across the waits, and life tells
// whether self still exists.
Engine::Routine WallsController::ShowRoutine(std::weak_ptr<Corvane::Essence::Controller> life, WallsController* self) {
    float multiplier = self->_multiplierService->GetMaxMultiplier();
    const std::vector<Engine::Handle<WallView>> walls = self->_wallHandles;
    // The farthest wall first, with the highest multiplier.
    for (auto it = walls.rbegin(); it != walls.rend(); ++it) {
        WallView* wall = it->Get();
        // Skipped before a multiplier is used up, so the remaining walls get consecutive values.
        if (!wall) continue;
        wall->GetGameObject().SetActive(true);
        wall->SetMultiplier(multiplier);
        multiplier = self->_multiplierService->GetPreviousMultiplier(multiplier);
        // Not awaited, so rises overlap when the delay is shorter than the duration: a delay of
        // 0.1 and a duration of 0.3 keep about three walls moving at once.
        self->StartCoroutine(RiseRoutine(*it, self->_settings->WallHeight, self->_settings->ShowWallDuration));
        Engine::WaitForSeconds delay(self->_settings->ShowWallDelay);
        co_await delay;
        // The controller may be gone after the wait; self must not be touched before this check.
        if (life.expired()) co_return;
    }
}

Engine::Routine WallsController::RiseRoutine(Engine::Handle<WallView> handle, float height, float duration) {
    float elapsed = 0.0f;
    while (true) {
        // Fetched again each frame, because the wall can be destroyed between two frames.
        WallView* wall = handle.Get();
        if (!wall) co_return;
        // A duration of 0 or less raises the wall at once and avoids the division.
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        Engine::Transform& transform = wall->GetTransform();
        Engine::Vector3 position = transform.LocalPosition();
        // Runs from -height up to 0. With a height of 4, y is -4 at t = 0, -1 at t = 0.5 (eased to
        // 0.75) and 0 at t = 1.
        position.y = -height * (1.0f - Corvane::Animation::DataTypes::Easing::QuadOut(t));
        transform.SetLocalPosition(position);
        // Checked after the move, so the wall ends exactly at y = 0.
        if (t >= 1.0f) co_return;
        Engine::NextFrame frame;
        co_await frame;
        elapsed += Engine::Time::DeltaTime();
    }
}

void WallsController::OnFinalKick() {
    const float target = _multiplierService->GetTargetMultiplier();
    // With a target of 2, a wall of 2 has its main collider off and a wall of 2.5 has it on. The
    // margin keeps float rounding from arming the wall that equals the target.
    for (const Engine::Handle<WallView>& handle : _wallHandles)
        if (WallView* wall = handle.Get()) wall->SetMainColliderEnabled(IsArmed(wall->Multiplier(), target));
}

// The events hand over a const wall; this finds the controller's own changeable pointer to it.
// Callers ignore a wall that gives null.
WallView* WallsController::Find(const WallView& wall) const {
    for (const Engine::Handle<WallView>& handle : _wallHandles)
        if (handle.Get() == &wall) return handle.Get();
    return nullptr;
}

void WallsController::OnWallTriggered(const WallView& triggered) {
    WallView* wall = Find(triggered);
    if (!wall) return;
    wall->SetPhysicsEnabled(true);
    StartCoroutine(wall->HideMultiplier());
    // Has to run before _lastWall changes, so that it stops the wall broken before this one. At
    // the first wall there is nothing to stop.
    StopLastWallPhysics();
    _lastWall = Engine::Handle<WallView>(wall);
    DispatchEvent(GameEvents::MultiplierReached, wall->Multiplier());
    DispatchEvent(GameEvents::WallBreak);
}

void WallsController::OnWallCollided(const WallView& collided) {
    WallView* wall = Find(collided);
    if (!wall) return;
    const Engine::Quaternion rotation =
        _model->ActiveArenasData.empty() ? Engine::IdentityRotation() : _model->LastArenaTransformData().Rotation;
    // The impulse points along the last arena's forward direction, or the world's when no arena is
    // active.
    wall->SetPartPhysicsEnabled(rotation * Engine::Vectors::Forward, _settings->LastWallImpulseRange);
    StopLastWallPhysics();
    DispatchEvent(GameEvents::WallCollided);
}

void WallsController::StopLastWallPhysics() {
    if (!_lastWall.Get()) return;
    // The handle is passed by value, so a later change of _lastWall does not redirect a stop that
    // is already waiting.
    StartCoroutine(StopPhysicsRoutine(_lastWall, _settings->StopPhysicsDelay));
}

Engine::Routine WallsController::StopPhysicsRoutine(Engine::Handle<WallView> handle, float delay) {
    Engine::WaitForSeconds wait(delay);
    co_await wait;
    if (WallView* wall = handle.Get()) wall->SetPhysicsEnabled(false);
}

} // namespace Game
