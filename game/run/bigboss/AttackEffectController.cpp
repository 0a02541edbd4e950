/*
 * Runs a tug of war over one number, _progress: Update drains it, taps raise it, and reaching 1
 * wins the duel while reaching 0 loses it. _visualProgress trails behind it for display. The
 * coroutines do not move the progress themselves; they set the state, the timeout flag and the
 * drain multiplier that Update reads on each frame. Reset must come before a new duel, since
 * StartBattle does not restore these values.
 */
#include "game/run/bigboss/AttackEffectController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/TouchEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;
using Events::BigBossEvents;
using Events::LevelEvents;
using Events::TouchEvents;

AttackEffectController::AttackEffectController(AttackEffectView& view, std::shared_ptr<GameModel> model,
                                               std::shared_ptr<AttackEffectSettings> settings)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(BigBossEvents::BattleMiddle, this, &AttackEffectController::StartBattle);
    AddListener(LevelEvents::Loaded, this, &AttackEffectController::Reset);
    AddListener(LevelEvents::Restart, this, &AttackEffectController::Reset);
    AddListener(LevelEvents::Revive, this, &AttackEffectController::OnRevive);
    AddListener(TouchEvents::TouchBegan, this, &AttackEffectController::OnTouchBegan);
    Reset();
}

void AttackEffectController::OnDisabled() { Reset(); }

// Both progress values start equal, so the beam has no gap to catch up. A multiplier of 0 means no
// drain until ShowRoutine raises it. Stopping the coroutines can cut off a running HideRoutine, so
// the view is hidden directly.
void AttackEffectController::Reset() {
    _isTimeout = false;
    _isAutoMode = false;
    _decreasePowerMultiplier = 0.0f;
    _state = State::Disabled;
    _progress = _settings->StatProgressValue;
    _visualProgress = _settings->StatProgressValue;
    StopAllCoroutines();
    if (AttackEffectView* view = _view.Get()) view->Hide();
}

void AttackEffectController::StartBattle() {
    _state = State::Showing;
    StartCoroutine(ShowRoutine());
    StartCoroutine(AngerRoutine());
}

// Taps count from the start of the duel, during the beam's show as well.
Engine::Routine AttackEffectController::AngerRoutine() {
    _state = State::Battle;
    Engine::WaitForSeconds timeout(_settings->BossAngryTimeout);
    co_await timeout;
    _isTimeout = true;
}

// Grows the beam to full scale, announces the attack, then eases the drain multiplier from 0 to 1
// over another ShowDuration, so the boss's push sets in gradually.
Engine::Routine AttackEffectController::ShowRoutine() {
    PlaceBeam();
    Engine::Handle<AttackEffectView> view = _view;
    if (AttackEffectView* live = view.Get()) {
        live->SetProgress(_visualProgress);
        live->Show();
    }
    Engine::Routine grow = Tweener::Tween(_settings->ShowDuration, &Easing::QuadOut, [view](float scale) {
        if (AttackEffectView* live = view.Get()) live->SetScale(scale);
    });
    co_await std::move(grow);
    _state = State::Battle;
    DispatchEvent(BigBossEvents::AttackStarted);
    Engine::Routine drain = Tweener::Tween(_settings->ShowDuration, &Easing::QuadOut,
                                           [this](float multiplier) { _decreasePowerMultiplier = multiplier; });
    co_await std::move(drain);
}

// Aggressive enemies use the drain speed for a Small companion, whatever size the companion really
// has.
float AttackEffectController::DecreaseSpeed() const {
    return _settings->GetDecreaseSpeed(_model->IsAggressiveEnemies ? MonsterSize::Small : _model->CompanionSize);
}

void AttackEffectController::Update(float deltaTime) {
    if (_state != State::Showing && _state != State::Battle) return;
    if (_isAutoMode) {
        _progress = std::clamp(_progress + _settings->PowerAutoIncreaseStep * deltaTime, 0.0f, 1.0f);
        _visualProgress = _progress;
        // End is followed by a return, here and on a loss, so the finished duel is not drawn or
        // placed again in this frame.
        if (_progress >= 1.0f) {
            End(true);
            return;
        }
    } else {
        // After the timeout the multiplier grows without a limit, so the drain keeps speeding up
        // until the duel is decided.
        if (_isTimeout) _decreasePowerMultiplier += _settings->BossAngrySpeed * deltaTime;
        _progress = std::clamp(_progress - DecreaseSpeed() * deltaTime * _decreasePowerMultiplier, 0.0f, 1.0f);
        if (_progress <= 0.0f) {
            End(false);
            return;
        }
        // Gains glide and losses show at once. With 0.6 real, 0.4 shown and a factor of 0.25, the
        // shown value becomes 0.45. Clamping the factor to 1 keeps a long frame from overshooting.
        if (_progress > _visualProgress) {
            _visualProgress += (_progress - _visualProgress) * Engine::Mathf::Clamp01(_settings->PowerLerpSpeed * deltaTime);
        } else {
            _visualProgress = _progress;
        }
    }
    if (AttackEffectView* view = _view.Get()) {
        view->SetProgress(_visualProgress);
        view->Animate(*_settings, _model->CameraPosition);
    }
    PlaceBeam();
}

void AttackEffectController::OnTouchBegan(const Engine::Vector3&) {
    if (_isAutoMode || _state != State::Battle) return;
    _progress = std::clamp(_progress + _settings->PowerIncreaseStep, 0.0f, 1.0f);
    // A tap at 0.95 with a step of 0.1 is clamped to 1 and wins. End sets the state to Disabled,
    // so later taps are ignored; this last one still sends PowerCharge, after BattleWin.
    if (_progress >= 1.0f) End(true);
    DispatchEvent(BigBossEvents::PowerCharge);
}

void AttackEffectController::End(bool isWin) {
    _state = State::Disabled;
    // Must come before HideRoutine is started, or it would be stopped too. It also ends the anger
    // timer and the multiplier's rise.
    StopAllCoroutines();
    StartCoroutine(HideRoutine());
    if (AttackEffectView* view = _view.Get()) {
        if (isWin) view->PlayRightExplosion();
        else view->PlayLeftExplosion();
    }
    DispatchEvent(isWin ? BigBossEvents::BattleWin : BigBossEvents::BattleFailed);
}

Engine::Routine AttackEffectController::HideRoutine() {
    Engine::Handle<AttackEffectView> view = _view;
    Engine::Routine shrink = Tweener::Tween(_settings->HideDuration, &Easing::QuadOut, [view](float progress) {
        // Scale runs from 1 down to 0 here. The view then stays active for HideDelay before it is
        // hidden.
        if (AttackEffectView* live = view.Get()) live->SetScale(1.0f - progress);
    });
    co_await std::move(shrink);
    Engine::WaitForSeconds delay(_settings->HideDelay);
    co_await delay;
    if (AttackEffectView* live = view.Get()) live->Hide();
}

// From the companion's muzzle to the boss.
void AttackEffectController::PlaceBeam() {
    AttackEffectView* view = _view.Get();
    // Without a first companion the beam keeps its last place.
    if (!view || _model->GoodMonsters.empty() || !_model->GoodMonsters.front()) return;
    const Engine::Vector3 start = _model->GoodMonsters.front()->ShotPosition();
    const Engine::Vector3 line = _model->BossPosition - start;
    view->GetTransform().SetPosition(start);
    view->GetTransform().SetRotation(Engine::Rotation::LookRotation(line));
    // The distance is the plain length of the line: an offset of (3, 4, 0) gives 5.
    view->SetDistance(std::sqrt(line.x * line.x + line.y * line.y + line.z * line.z));
}

// A revive after the duel was lost: the beam fills by itself and the duel is won.
void AttackEffectController::OnRevive() {
    if (_model->LevelState != LevelState::Battle) return;
    // Reset clears _isAutoMode, so the flag has to be set after it. StartBattle leaves the flag
    // alone, and from then on Update only fills the beam and taps are ignored.
    Reset();
    _isAutoMode = true;
    DelayedCall(_settings->ReviveDelay, [this] { StartBattle(); });
}

} // namespace Game
