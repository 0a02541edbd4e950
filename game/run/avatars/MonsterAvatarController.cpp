/*
 * Drives one avatar view from its monster's health. A health event only sets the target fraction;
 * Update walks the shown fraction towards it and redraws the bar, while the shake and the grey
 * fade run beside it as coroutines. The view is looked up through its handle at each use, so a
 * destroyed one is skipped.
 */
#include "game/run/avatars/MonsterAvatarController.h"

#include "engine/math/Mathf.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/LevelEvents.h"

#include <cmath>
#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Events::LevelEvents;

namespace {

// Health fractions this close are the same.
bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }

} // namespace

MonsterAvatarController::MonsterAvatarController(std::shared_ptr<MonsterAvatarData> data,
                                                 std::shared_ptr<MonstersAvatarsSettings> settings,
                                                 std::shared_ptr<HealthBarsSettings> healthBarsSettings)
    : _data(std::move(data)), _settings(std::move(settings)), _healthBarsSettings(std::move(healthBarsSettings)) {
    AddListener(LevelEvents::Revive, this, &MonsterAvatarController::OnRevive);
    if (_data->Model) {
        _data->Model->HealthChanged.AddListener(this, &MonsterAvatarController::OnHealthChanged);
        // Stays false without a model, which keeps Unsubscribe from dereferencing a null one.
        _isSubscribed = true;
    }
    if (MonsterAvatarView* view = _data->View.Get()) {
        view->SetHealthValue(1.0f, _healthBarsSettings->Gradient.Evaluate(1.0f));
        view->SetAvatarSprite(_data->Sprite);
        view->SetGrayscaleValue(0.0f);
        view->PlayShowAnimation();
    }
}

MonsterAvatarController::~MonsterAvatarController() { Unsubscribe(); }

void MonsterAvatarController::OnDispose() { Unsubscribe(); }

void MonsterAvatarController::Unsubscribe() {
    // Both OnDispose and the destructor come here; the flag makes the second call do nothing.
    if (!_isSubscribed) return;
    _isSubscribed = false;
    _data->Model->HealthChanged.RemoveListener(this, &MonsterAvatarController::OnHealthChanged);
}

void MonsterAvatarController::ShowHealth() {
    if (MonsterAvatarView* view = _data->View.Get()) {
        view->SetHealthValue(_currentHealth, _healthBarsSettings->Gradient.Evaluate(_currentHealth));
    }
}

// A fixed amount per frame, without a time factor.
void MonsterAvatarController::Update(float) {
    if (Approximately(_currentHealth, _targetHealth)) return;
    // MoveTowards stops at the target without passing it. At a speed of 0.02, for example, a drop
    // from 1 to 0.5 takes about 25 updates.
    _currentHealth = Engine::Mathf::MoveTowards(_currentHealth, _targetHealth, _settings->HealthChangeSpeed);
    ShowHealth();
}

void MonsterAvatarController::OnHealthChanged(const float& health) {
    const float total = _data->Model->TotalHealth;
    // Health 30 of 120 gives 0.25; a total of zero gives an empty bar instead of a division by
    // zero.
    _targetHealth = total > 0.0f ? health / total : 0.0f;
    MonsterAvatarView* view = _data->View.Get();
    // Compared with the shown fraction, not the previous health: if the bar is still draining at
    // 0.6, a heal to 0.4 does not shake. The flag is set before the start and cleared by the
    // callback, so shakes do not overlap.
    if (_targetHealth > _currentHealth && !_isTweenPlaying && view) {
        _isTweenPlaying = true;
        StartCoroutine(view->FeedbackTweenCoroutine([this] { _isTweenPlaying = false; }));
    }
    if (health <= 0.0f) TweenGrayscale(0.0f, 1.0f);
}

void MonsterAvatarController::OnRevive() { TweenGrayscale(1.0f, 0.0f); }

void MonsterAvatarController::TweenGrayscale(float from, float to) {
    // The tween captures a copy of the handle, so it can run on after the view is destroyed.
    const Engine::Handle<MonsterAvatarView> view = _data->View;
    StartCoroutine(Tweener::TweenValue(from, to, _settings->GreyscaleTransitionDuration, [view](float value) {
        if (MonsterAvatarView* live = view.Get()) live->SetGrayscaleValue(value);
    }));
}

} // namespace Game
