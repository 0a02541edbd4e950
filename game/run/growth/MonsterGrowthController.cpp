/*
 * Each published growth value passes through ApplyGrowth, which settles the companion's size first
 * and then derives from size and value the scale to reach. Update carries the current scale there
 * step by step, unless a cooldown is running, when ApplyGrowth sets both scales at once. The
 * companion is taken from the model when a level loads; without one, growth values are logged and
 * dropped. Cooldown and highlight are both coroutines of this controller, so stopping all of them
 * affects both.
 */
#include "game/run/growth/MonsterGrowthController.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Tweener.h"
#include "game/run/monsters/MonsterView.h"
#include "game/shell/data/ShaderProperties.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"

#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Events::BigBossEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

MonsterGrowthController::MonsterGrowthController(std::shared_ptr<GameModel> model, std::shared_ptr<MonsterGrowthSettings> settings)
    : _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(LevelEvents::Loaded, this, &MonsterGrowthController::OnLoaded);
    AddListener(LevelEvents::Restart, this, &MonsterGrowthController::Reset);
    AddListener(MonsterEvents::Growth, this, &MonsterGrowthController::ApplyGrowth);
    AddListener(BigBossEvents::BattleFailed, this, &MonsterGrowthController::OnBattleFailed);
}

void MonsterGrowthController::OnDisabled() { _monsterData.reset(); }

void MonsterGrowthController::OnLoaded() {
    // The first good monster is taken as the companion. An empty list leaves null here, which the
    // other handlers check for.
    _monsterData = _model->GoodMonsters.empty() ? nullptr : _model->GoodMonsters.front();
    Reset();
}

void MonsterGrowthController::Reset() {
    _targetScale = 1.0f;
    _currentScale = 1.0f;
    // From 0, the first positive value after a reset counts as growth.
    _prevValue = 0.0f;
    _model->CompanionSize = MonsterSize::Small;
    if (_monsterData) SetViewScale(1.0f);
}

void MonsterGrowthController::SetViewScale(float scale) {
    if (!_monsterData) return;
    if (IMonsterBodyView* view = _monsterData->View()) view->GetTransform().SetLocalScale(Engine::Vector3(scale));
}

void MonsterGrowthController::OnBattleFailed() {
    if (!_monsterData) return;
    // The state is written before the dispatch, so listeners of Dying already see how the
    // companion died.
    _monsterData->Model()->State = MonsterState::DeadOnBattle;
    DispatchEvent(MonsterEvents::Dying, _monsterData);
}

void MonsterGrowthController::ApplyGrowth(const float& value) {
    if (!_monsterData) {
        LogWarning("There is no MonsterData");
        return;
    }
    if (value < 0.0f) {
        _monsterData->Model()->State = MonsterState::DeadOnTrack;
        DispatchEvent(MonsterEvents::Dying, _monsterData);
        DispatchEvent(MonsterEvents::CompanionDying);
        return;
    }
    // The monsters controller changes the companion's size within these dispatches.
    const MonsterSize before = _monsterData->Size();
    if (_settings->IsUpgradeAvailable(before, value)) {
        DispatchEvent(MonsterEvents::Upgrade);
        StartCooldown();
    } else if (_settings->IsDowngradeAvailable(before, value)) {
        DispatchEvent(MonsterEvents::Downgrade);
        StartCooldown();
    }
    // Read again because the scale depends on the size, and the dispatches above may have changed
    // it.
    const MonsterSize size = _monsterData->Size();
    _model->CompanionSize = size;
    _targetScale = _settings->GetMonsterScale(size, value);
    // A cooldown started just above counts too: the scale jumps with its target, leaving Update
    // nothing to ease.
    if (_isEffectCooldown) {
        _currentScale = _targetScale;
        SetViewScale(_currentScale);
    } else {
        PlayGrowthEffect(value > _prevValue ? _settings->UpgradeColor : _settings->DowngradeColor);
    }
    _prevValue = value;
}

void MonsterGrowthController::StartCooldown() {
    _isEffectCooldown = true;
    // Another size change during a cooldown begins the full wait again. Left running, the earlier
    // call would clear the flag too soon.
    if (_cooldown) StopCoroutine(_cooldown);
    _cooldown = DelayedCall(_settings->EffectCooldown, [this] {
        _isEffectCooldown = false;
        _cooldown.reset();
    });
}

void MonsterGrowthController::PlayGrowthEffect(const Engine::Color& color) {
    // Colour and count are recorded even when the view is not a MonsterView and no highlight can
    // play.
    _lastHighlightColor = color;
    ++_highlightCount;
    // No cooldown runs here, so stopping every routine stops only an earlier highlight.
    StopAllCoroutines();
    _cooldown.reset();
    auto* view = dynamic_cast<MonsterView*>(_monsterData->View());
    if (!view) return;
    view->GetPropertyBlock().SetColor(ShaderProperties::HighlightColor(), color);
    // The tween runs on after this call, so it looks the view up through a handle at each step
    // instead of keeping the raw pointer.
    Engine::Handle<MonsterView> handle(view);
    StartCoroutine(Tweener::TweenValue(_settings->EffectValue, 0.0f, _settings->EffectDuration, [handle](float highlight) {
        MonsterView* live = handle.Get();
        if (!live) return;
        live->GetPropertyBlock().SetFloat(ShaderProperties::Highlight(), highlight);
        live->ApplyPropertyBlock();
    }));
}

void MonsterGrowthController::Update(float deltaTime) {
    if (_currentScale == _targetScale) return;
    // Clamping keeps a long frame from overshooting the target. The next line is a smoothstep: 0.1
    // becomes 0.028, so a scale of 1 heading for 2 moves to 1.028, while 1 stays 1 and lands on
    // the target.
    float t = Engine::Mathf::Clamp01(_settings->GrowthLerpSpeed * deltaTime);
    t = 3.0f * t * t - 2.0f * t * t * t;
    _currentScale = _targetScale * t + _currentScale * (1.0f - t);
    SetViewScale(_currentScale);
}

} // namespace Game
