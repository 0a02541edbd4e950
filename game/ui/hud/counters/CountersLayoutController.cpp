/*
 * Moves the column of counters in at the start of a run and out at the win, one counter after
 * another. A parent routine walks the counters and starts a separate slide for each, waiting Delay
 * between starts, so slides overlap when ShowDuration is longer than Delay. Parent and slides all
 * belong to the controller, so Hide can end them together at a load or restart. Positions run
 * between PositionRange.Min, the hidden end, and PositionRange.Max, the shown one.
 */
#include "game/ui/hud/counters/CountersLayoutController.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Corvane::Animation::DataTypes::Easing;
using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::EasingType;
using Events::LevelEvents;

namespace {

// Reads the position first and changes x only, so the counter keeps its height in the column.
void SetX(BaseCounterView& counter, float x) {
    if (Engine::RectTransform* rect = counter.RectTransform()) {
        Engine::Vector2 position = rect->AnchoredPosition();
        position.x = x;
        rect->SetAnchoredPosition(position);
    }
}

// A plain function that returns the tween's routine, so the reference is used only during the
// call; the later steps go through the handle and stop writing once the counter is gone.
Engine::Routine SlideTween(BaseCounterView& counter, float from, float to, float duration, EasingType easing) {
    Engine::Handle<BaseCounterView> handle(&counter);
    return Tweener::TweenValue(from, to, duration, Easing::GetEasingMethod(easing), [handle](float x) {
        if (BaseCounterView* live = handle.Get()) SetX(*live, x);
    });
}

} // namespace

CountersLayoutController::CountersLayoutController(CountersLayoutView& view, std::shared_ptr<CountersSettings> settings)
    : _view(&view), _settings(std::move(settings)) {
    AddListener(LevelEvents::Restart, this, &CountersLayoutController::Hide);
    AddListener(LevelEvents::Loaded, this, &CountersLayoutController::Hide);
    AddListener(LevelEvents::Started, this, &CountersLayoutController::SlideIn);
    AddListener(LevelEvents::Completed, this, &CountersLayoutController::SlideOut);
}

void CountersLayoutController::Hide() {
    if (CountersLayoutView* view = _view.Get()) view->GetGameObject().SetActive(false);
    // Without this, a slide-in still waiting would go on starting slides for the old run.
    StopAllCoroutines();
}

void CountersLayoutController::SlideIn() { StartCoroutine(SlideInRoutine(this, _view, _settings)); }

void CountersLayoutController::SlideOut() { StartCoroutine(SlideOutRoutine(this, _view, _settings)); }

// The handle and the settings pointer are taken by value so that they last across the waits. The
// controller is a plain pointer, which holds because the routine is one of its own and stops with
// it.
Engine::Routine CountersLayoutController::SlideInRoutine(CountersLayoutController* self, Engine::Handle<CountersLayoutView> view,
                                                         std::shared_ptr<CountersSettings> settings) {
    CountersLayoutView* layout = view.Get();
    if (!layout) co_return;
    // All counters go to the hidden end before the column is switched on, so none appears at its
    // old place for a frame.
    for (const Engine::Handle<BaseCounterView>& counter : layout->Counters()) {
        if (BaseCounterView* live = counter.Get()) SetX(*live, settings->PositionRange.Min);
    }
    layout->GetGameObject().SetActive(true);
    Engine::WaitForSeconds first(settings->Delay);
    co_await first;
    // The view may have gone during the wait, so it is looked up again before use.
    if (!(layout = view.Get())) co_return;
    // A copy, since the loop waits between counters and must not depend on the view's own list
    // staying alive.
    const std::vector<Engine::Handle<BaseCounterView>> counters = layout->Counters();
    for (const Engine::Handle<BaseCounterView>& counter : counters) {
        BaseCounterView* live = counter.Get();
        // Counters hidden for this level take no place in the sequence.
        if (!live || !live->GetGameObject().ActiveSelf()) continue;
        // The slides are the controller's own routines (a pulse on the counter does not cut them,
        // and they run on after the column is switched off); a hide stops them with the rest.
        self->StartCoroutine(
            SlideTween(*live, settings->PositionRange.Min, settings->PositionRange.Max, settings->ShowDuration, EasingType::CircOut));
        // With Delay 0.1, ShowDuration 0.3 and three visible counters, the slides start at about
        // 0.1, 0.2 and 0.3 seconds and the last ends near 0.6. The wait comes after a started
        // slide only, so skipped counters cost no time.
        Engine::WaitForSeconds next(settings->Delay);
        co_await next;
    }
}

Engine::Routine CountersLayoutController::SlideOutRoutine(CountersLayoutController* self, Engine::Handle<CountersLayoutView> view,
                                                          std::shared_ptr<CountersSettings> settings) {
    CountersLayoutView* layout = view.Get();
    if (!layout) co_return;
    const std::vector<Engine::Handle<BaseCounterView>> counters = layout->Counters();
    // Backwards, so the counter that came in last leaves first, and without the opening delay of
    // the slide-in.
    for (auto it = counters.rbegin(); it != counters.rend(); ++it) {
        BaseCounterView* live = it->Get();
        if (!live || !live->GetGameObject().ActiveSelf()) continue;
        self->StartCoroutine(
            SlideTween(*live, settings->PositionRange.Max, settings->PositionRange.Min, settings->ShowDuration, EasingType::QuadOut));
        Engine::WaitForSeconds next(settings->Delay);
        co_await next;
    }
    // Comes one Delay after the last slide began, not after it ended: with two visible counters
    // and Delay 0.1, slides start at about 0 and 0.1 seconds and the column goes off near 0.2.
    // With no visible counter it goes off at once.
    if ((layout = view.Get())) layout->GetGameObject().SetActive(false);
}

} // namespace Game
