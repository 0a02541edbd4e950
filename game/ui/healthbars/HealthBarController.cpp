/*
 * Drives one monster's bar from battle events and a per-frame update. The constructor clones the
 * bar switched off and subscribes; Show checks that the monster is fighting and starts a fade-in,
 * Update then places the bar and lowers the drawn fraction toward the model's health, and Hide or
 * an empty bar starts the fade-out. _isActive means following, not visible: it is cleared before a
 * fade-out, so the bar fades where it last stood. Show, FadeOut and Reset stop running coroutines
 * first, so two fades never write the alpha at once.
 */
#include "game/ui/healthbars/HealthBarController.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::BigBossEvents;
using Events::LevelEvents;

// The monster is kept as a plain interface pointer, which can't tell whether its object still
// exists. The cast to Engine::Object feeds a handle that can, and Show and PlaceBar ask it before
// they touch the pointer.
HealthBarController::HealthBarController(IMonsterView& monster, std::shared_ptr<MonsterModel> model,
                                         std::shared_ptr<HealthBarsSettings> settings,
                                         std::shared_ptr<CanvasUtil> canvasUtil, std::shared_ptr<GameModel> gameModel,
                                         CanvasView& canvasView)
    : _monster(&monster), _monsterLife(dynamic_cast<Engine::Object*>(&monster)), _model(std::move(model)),
      _settings(std::move(settings)), _canvasUtil(std::move(canvasUtil)), _gameModel(std::move(gameModel)) {
    // The bar lives on the health-bars layer, under every popup of the canvas.
    Engine::Transform* layer = canvasView.HealthBarsLayer() ? &canvasView.HealthBarsLayer()->GetTransform()
                                                            : &canvasView.GetTransform();
    std::shared_ptr<Engine::GameObject> prefab =
        _settings->Prefab.IsSet() ? Engine::Resources::Load<Engine::GameObject>(_settings->Prefab.Name) : nullptr;
    HealthBarView* templateView = prefab ? prefab->GetComponent<HealthBarView>() : nullptr;
    // Without a template both handles stay empty, and Show, Hide, PlaceBar and Update return at
    // their bar checks, so the fight goes on without a bar.
    if (!templateView) {
        LogError("No health bar template \"" + _settings->Prefab.Name + "\" with a HealthBarView: no bar is drawn.");
    } else {
        Engine::GameObject* instance = Engine::Object::Instantiate(*prefab, layer, false);
        instance->SetName(prefab->Name());
        _healthBar = Engine::Handle<HealthBarView>(instance->GetComponent<HealthBarView>());
        _healthBarTransform = _healthBar->_rectTransform;
        _healthBar->SetWidth(monster.IsBoss() ? _settings->BossWidth : _settings->DefaultWidth);
        instance->SetActive(false);
    }

    AddListener(LevelEvents::Restart, this, &HealthBarController::Reset);
    AddListener(LevelEvents::Loaded, this, &HealthBarController::Reset);
    AddListener(BattleEvents::Started, this, &HealthBarController::Show);
    AddListener(BigBossEvents::BattleStarted, this, &HealthBarController::Show);
    AddListener(BattleEvents::Failed, this, &HealthBarController::Hide);
    AddListener(BattleEvents::Win, this, &HealthBarController::Hide);
    AddListener(BattleEvents::RunBattleWin, this, &HealthBarController::Hide);
    AddListener(BattleEvents::GymArenaWin, this, &HealthBarController::Hide);
    AddListener(BigBossEvents::BattleMiddle, this, &HealthBarController::Hide);
}

HealthBarController::~HealthBarController() = default;

Engine::AnyRefs HealthBarController::Arguments(IMonsterView& monster, const std::shared_ptr<MonsterModel>& model) {
    return Engine::AnyRefs{Engine::AnyRef::Unowned(monster), Engine::AnyRef(model)};
}

void HealthBarController::OnDisabled() { Reset(); }

// The bar hangs under the canvas rather than under the monster, so it is destroyed here
// explicitly, after the fades that write to it have stopped.
void HealthBarController::OnDispose() {
    StopAllCoroutines();
    if (HealthBarView* bar = _healthBar.Get()) Engine::Object::Destroy(&bar->GetGameObject());
}

void HealthBarController::HideImmediately() { Reset(); }

// Leaves _currentValue alone; the next Show refills it to 1.
void HealthBarController::Reset() {
    _isActive = false;
    StopAllCoroutines();
    if (HealthBarView* bar = _healthBar.Get()) bar->GetGameObject().SetActive(false);
}

// Matches by model pointer, not by content; either list is enough, and null entries are skipped.
bool HealthBarController::IsInBattleLists() const {
    auto holds = [this](const std::vector<MonsterDataPtr>& list) {
        return std::any_of(list.begin(), list.end(),
                           [this](const MonsterDataPtr& data) { return data && data->Model() == _model; });
    };
    return holds(_gameModel->BattleBadMonsters) || holds(_gameModel->SquadMonsters);
}

float HealthBarController::SafeFraction() const {
    // A model without total health has nothing to draw against: full.
    if (_model->TotalHealth <= 0.0f) return 1.0f;
    // Health 30 of 120 gives 0.25; 150 of 120 is held at 1, and a negative health at 0.
    return std::clamp(_model->Health() / _model->TotalHealth, 0.0f, 1.0f);
}

void HealthBarController::Show() {
    HealthBarView* bar = _healthBar.Get();
    // The start events are not aimed at one monster, so those outside the fight drop out here,
    // before any running fade is touched.
    if (!bar || !_model->IsActive() || !IsInBattleLists()) return;
    if (_monsterLife.IsAssigned() && !_monsterLife.IsAlive()) return;
    // A fade-out of the last fight must not switch the new bar off.
    StopAllCoroutines();
    _isActive = true;
    // The bar opens full even for a monster that enters hurt; Update then brings it down to the
    // real fraction.
    _currentValue = 1.0f;
    Engine::Transform* head = _monster->GetHeadPoint();
    _offsetY = head ? head->Position().y : 0.0f;
    bar->SetValue(1.0f, _settings->Gradient.Evaluate(1.0f));
    PlaceBar();
    StartCoroutine(FadeInRoutine(_healthBar, _settings->ShowTime));
}

void HealthBarController::Hide() {
    // Read before it is cleared: a followed bar may be switched off behind the camera, where
    // ActiveSelf alone would make Hide return without stopping a fade-in still running.
    const bool wasFollowing = _isActive;
    _isActive = false;
    HealthBarView* bar = _healthBar.Get();
    // Nothing to fade when the bar is not up (its monster did not fight).
    if (!bar || (!wasFollowing && !bar->GetGameObject().ActiveSelf())) return;
    FadeOut();
}

void HealthBarController::FadeOut() {
    StopAllCoroutines();
    StartCoroutine(FadeOutRoutine(_healthBar, _settings->ShowTime));
}

void HealthBarController::PlaceBar() {
    Engine::RectTransform* rect = _healthBarTransform.Get();
    HealthBarView* bar = _healthBar.Get();
    if (!rect || !bar) return;
    if (_monsterLife.IsAssigned() && !_monsterLife.IsAlive()) return;
    // The head height was taken once in Show, so head animation does not shake the bar; only the
    // monster's own position moves it from frame to frame.
    const float offset = (_monster->IsBoss() ? _settings->BossOffsetY : _settings->OffsetY) + _offsetY;
    const Engine::Vector3 world = _monster->GetTransform().Position() + Engine::Vector3(0.0f, offset, 0.0f);
    bool isBehind = false;
    rect->SetAnchoredPosition(_canvasUtil->WorldToCanvasPosition(world, isBehind));
    // Behind the camera the conversion mirrors the point onto the screen: nothing to show there.
    bar->GetGameObject().SetActive(!isBehind);
}

void HealthBarController::Update(float) {
    if (!_isActive) return;
    HealthBarView* bar = _healthBar.Get();
    if (!bar) return;
    PlaceBar();
    const float target = SafeFraction();
    if (_currentValue <= target) return;
    // With LerpSpeed 0.1 and a target of 0.5, a full bar goes to 0.95, then 0.905. The clamp keeps
    // a step from passing the target; a speed of 1 jumps straight to it.
    _currentValue += (target - _currentValue) * std::clamp(_settings->LerpSpeed, 0.0f, 1.0f);
    bar->SetValue(_currentValue, _settings->Gradient.Evaluate(_currentValue));
    // Steps by a share only creep toward zero, so below MinValue the bar is set to exactly 0 and
    // following ends before the fade-out.
    if (_currentValue < MinValue) {
        _isActive = false;
        _currentValue = 0.0f;
        bar->SetValue(0.0f, _settings->Gradient.Evaluate(0.0f));
        FadeOut();
    }
}

Engine::Routine HealthBarController::FadeInRoutine(Engine::Handle<HealthBarView> bar, float time) {
    if (HealthBarView* view = bar.Get()) {
        // Made transparent before it is switched on, so it can't appear at the alpha left from
        // earlier.
        view->SetAlpha(0.0f);
        view->GetGameObject().SetActive(true);
    }
    Engine::Routine tween = Corvane::Animation::Tweener::Tween(time, [bar](float progress) {
        if (HealthBarView* view = bar.Get()) view->SetAlpha(progress);
    });
    co_await std::move(tween);
}

// Static, with the handle looked up again at each step, so the bar may be destroyed in mid-fade
// without harm to the routine.
Engine::Routine HealthBarController::FadeOutRoutine(Engine::Handle<HealthBarView> bar, float time) {
    Engine::Routine tween = Corvane::Animation::Tweener::Tween(time, [bar](float progress) {
        if (HealthBarView* view = bar.Get()) view->SetAlpha(1.0f - progress);
    });
    co_await std::move(tween);
    // Reached only when the tween runs to its end; a fade stopped by Show never gets here, so the
    // new bar stays on.
    if (HealthBarView* view = bar.Get()) view->GetGameObject().SetActive(false);
}

} // namespace Game
