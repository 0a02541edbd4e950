/*
 * Turns pickups and hits into a growth value for the monsters and a bar that glides after it. The
 * step count _size over _maximumSize gives _targetProgress, which goes out at once as
 * MonsterEvents::Growth, while Update moves _currentProgress and the view toward it. Loaded has to
 * come before the other events, because it sets the maximum they work with.
 */
#include "game/run/growth/GrowthBarController.h"

#include "engine/math/Mathf.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"

#include <cmath>
#include <utility>

namespace Game {

using Events::BigBossEvents;
using Events::CollectablesEvents;
using Events::GameEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

GrowthBarController::GrowthBarController(GrowthBarView& view, std::shared_ptr<GameModel> model,
                                         std::shared_ptr<MonsterGrowthSettings> settings,
                                         std::shared_ptr<std::vector<UpgraderView*>> upgraders)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)), _upgraders(std::move(upgraders)) {
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::Low);
    AddListener(LevelEvents::Loaded, this, &GrowthBarController::OnLoaded);
    AddListener(LevelEvents::Restart, this, &GrowthBarController::Reset);
    AddListener(LevelEvents::Started, this, &GrowthBarController::OnStarted);
    AddListener(LevelEvents::Revive, this, &GrowthBarController::FillBar);
    AddListener(GameEvents::FastFighting, this, &GrowthBarController::FillBar);
    AddListener(GameEvents::EvolveButtonPressed, this, &GrowthBarController::OnEvolveButtonPressed);
    AddListener(CollectablesEvents::Received, this, &GrowthBarController::OnReceived);
    AddListener(MonsterEvents::ApplyDamage, this, &GrowthBarController::OnObstacleHit);
    AddListener(BigBossEvents::BattleStarted, this, &GrowthBarController::HideBar);
}

void GrowthBarController::OnDisabled() {
    if (GrowthBarView* view = _view.Get()) view->Deactivate();
}

void GrowthBarController::OnLoaded() {
    // Taken once per load, so the scale holds for the whole run even if the list changes.
    _maximumSize = _upgraders ? static_cast<int>(_upgraders->size()) : 0;
    Reset();
}

// With both values at 0, Update has nothing left to glide. No Growth event is sent from here.
void GrowthBarController::Reset() {
    _currentProgress = 0.0f;
    _targetProgress = 0.0f;
    _size = 0;
    if (GrowthBarView* view = _view.Get()) {
        view->Deactivate();
        view->SetProgress(0.0f);
    }
}

void GrowthBarController::OnStarted() {
    if (GrowthBarView* view = _view.Get()) view->SetVisibility(_model->IsEnabledUI);
}

void GrowthBarController::HideBar() {
    if (GrowthBarView* view = _view.Get()) view->PlayHideAnimation();
}

// A level without upgraders has no steps to divide by: the growth reads 0, or -1 once a hit has
// left nothing, so the companion still dies of it.
void GrowthBarController::Publish() {
    // With 3 of 12 steps the target is 0.25. Nothing clamps it, so a negative _size gives a
    // negative growth.
    if (_maximumSize > 0) _targetProgress = static_cast<float>(_size) / static_cast<float>(_maximumSize);
    else _targetProgress = _size < 0 ? -1.0f : 0.0f;
    DispatchEvent(MonsterEvents::Growth, _targetProgress);
}

void GrowthBarController::OnReceived(const CollectableType& type) {
    if (type == CollectableType::Upgrader) {
        ++_size;
    } else if (type == CollectableType::Downgrader) {
        // Stops at 0, so a downgrader can't bring the growth below zero as a hit can.
        if (_size > 0) --_size;
    } else {
        return;
    }
    Publish();
}

void GrowthBarController::OnObstacleHit() {
    // The cast drops the fraction: 0.25 of 10 steps is 2.5 and costs 2.
    const int damage = static_cast<int>(_settings->ObstacleDamagePercent * static_cast<float>(_maximumSize));
    _size -= damage;
    // A hit that leaves exactly 0 has to differ from a run that hasn't grown yet, so 2 - 2 becomes
    // -1 and, with 10 steps, -0.1 is published.
    if (_size == 0) _size = -1;
    Publish();
}

void GrowthBarController::OnEvolveButtonPressed() {
    if (_model->GoodMonsters.empty() || !_model->GoodMonsters.front()) return;
    _targetProgress = _settings->GetBarProgress(_model->GoodMonsters.front()->Size());
    // Halves to even.
    _size = static_cast<int>(std::nearbyint(_targetProgress * static_cast<float>(_maximumSize)));
    // Sends the exact progress, not the rounded count: 0.25 of 10 steps is stored as 2, yet 0.25
    // goes out, and the next upgrader publishes 0.3.
    DispatchEvent(MonsterEvents::Growth, _targetProgress);
}

void GrowthBarController::FillBar() {
    // Setting both values makes the bar jump to full, since Update sees no gap to close.
    _currentProgress = 1.0f;
    _targetProgress = 1.0f;
    _size = _maximumSize;
    if (GrowthBarView* view = _view.Get()) view->SetProgress(1.0f);
    DispatchEvent(MonsterEvents::Growth, 1.0f);
}

void GrowthBarController::Update(float deltaTime) {
    if (_currentProgress == _targetProgress) return;
    // The clamp keeps a long frame from carrying the bar past its target.
    float t = Engine::Mathf::Clamp01(_settings->GrowthLerpSpeed * deltaTime);
    // Smoothstep on this frame's share: 0.1 becomes 0.03 - 0.002 = 0.028, so a bar at 0 with
    // target 0.5 moves to 0.014.
    t = 3.0f * t * t - 2.0f * t * t * t;
    _currentProgress = _targetProgress * t + _currentProgress * (1.0f - t);
    if (GrowthBarView* view = _view.Get()) view->SetProgress(_currentProgress);
}

} // namespace Game
