/*
 * Picks which hand hint is on screen and fades it, driven by level, battle, boss, offer and charge
 * events. Show and Hide each replace the routine held in _fade, so only one fade works on the view
 * at a time. FadeIn switches the view's object on and FadeOut switches it off at its end, and Hide
 * uses that active flag to tell whether there is anything to fade.
 */
#include "game/ui/hud/level/TutorialController.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/features/LimitedOfferEvents.h"

#include <algorithm>
#include <utility>

namespace Game {

using namespace Events;

TutorialController::TutorialController(TutorialView& view, std::shared_ptr<GameModel> model,
                                       std::shared_ptr<TutorialSettings> settings)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)) {
    // The view starts off and stays so until the first hint fades in.
    view.GetGameObject().SetActive(false);
    AddListener(LevelEvents::Restart, this, &TutorialController::ShowMoving);
    AddListener(LevelEvents::Loaded, this, &TutorialController::ShowMoving);
    AddListener(LimitedOfferEvents::Hide, this, &TutorialController::ShowMoving);
    AddListener(BattleEvents::Win, this, &TutorialController::ShowTapping);
    AddListener(BonusEvents::ChestReached, this, &TutorialController::ShowTapping);
    AddListener(BigBossEvents::AttackStarted, this, &TutorialController::ShowTapping);
    AddListener(BigBossEvents::BattleWin, this, &TutorialController::Hide);
    AddListener(BigBossEvents::BattleFailed, this, &TutorialController::Hide);
    AddListener(GameEvents::PowerCharged, this, &TutorialController::Hide);
    AddListener(LevelEvents::Started, this, &TutorialController::Hide);
    AddListener(LimitedOfferEvents::Show, this, &TutorialController::Hide);
}

// While the interface is disabled, the hint is switched off at once instead of being faded out.
// The fade is stopped first, so it can't go on working on a view that should be hidden.
void TutorialController::ShowMoving() {
    if (_model->IsEnabledUI) {
        Show(TutorialType::Moving);
        return;
    }
    StopFade();
    if (TutorialView* view = _view.Get()) view->GetGameObject().SetActive(false);
}

void TutorialController::ShowTapping() { Show(TutorialType::Tapping); }

// Can be called with no fade running; the cleared pointer marks that there is nothing left to
// stop.
void TutorialController::StopFade() {
    if (_fade) StopCoroutine(_fade);
    _fade.reset();
}

void TutorialController::Show(TutorialType type) {
    TutorialView* view = _view.Get();
    if (!view) return;
    // A hide that is still fading would switch the new hint off when it ends.
    StopFade();
    // The type is set before the fade starts, so the right hand is already chosen when the view
    // becomes visible.
    view->SetType(type);
    _fade = StartCoroutine(FadeIn(_view, _settings->HideDuration));
}

void TutorialController::Hide() {
    TutorialView* view = _view.Get();
    // An inactive view has nothing to fade out, so only a leftover routine is dropped.
    if (!view || !view->GetGameObject().ActiveSelf()) {
        StopFade();
        return;
    }
    StopFade();
    _fade = StartCoroutine(FadeOut(_view, _settings->HideDuration));
}

// Static and given its handle and duration by value: the coroutine keeps its own copies and needs
// nothing from the controller across its waits.
Engine::Routine TutorialController::FadeIn(Engine::Handle<TutorialView> view, float duration) {
    TutorialView* live = view.Get();
    if (!live) co_return;
    live->GetGameObject().SetActive(true);
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::UnscaledDeltaTime();
        // With a duration of 0.4, an elapsed 0.1 gives 0.25. A zero or negative duration shows the
        // hint fully in the first step.
        const float alpha = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // Resolved again after each wait, because the view may have been destroyed between frames.
        if (!(live = view.Get())) co_return;
        live->SetAlpha(alpha);
        if (alpha >= 1.0f) co_return;
        Engine::NextFrame next;
        co_await next;
    }
}

// The mirror of FadeIn: the alpha runs from 1 down, so with a duration of 0.4 an elapsed 0.1 gives
// 0.75. Unscaled time lets it finish even while game time is paused.
Engine::Routine TutorialController::FadeOut(Engine::Handle<TutorialView> view, float duration) {
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::UnscaledDeltaTime();
        const float alpha = duration > 0.0f ? std::clamp(1.0f - elapsed / duration, 0.0f, 1.0f) : 0.0f;
        TutorialView* live = view.Get();
        if (!live) co_return;
        live->SetAlpha(alpha);
        if (alpha <= 0.0f) break;
        Engine::NextFrame next;
        co_await next;
    }
    // Reached only when the alpha is down to 0; a fade stopped earlier leaves the object active,
    // which is what lets a new hint take over.
    if (TutorialView* live = view.Get()) live->GetGameObject().SetActive(false);
}

} // namespace Game
