/*
 * Keeps one pickup count in step between the model and its label. Events are filtered by the
 * counter's type, then the model is changed first and the label follows: at once for single
 * pickups, over several frames for a claim. The count-up runs as a routine of the controller, the
 * icon pulse as a routine of the view, so stopping one leaves the other running. A reset ends the
 * count-up, restores the start value and decides visibility.
 */
#include "game/ui/hud/counters/BaseCounterController.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <utility>

namespace Game {

using Events::CollectablesEvents;
using Events::LevelEvents;

BaseCounterController::BaseCounterController(CollectableType type, BaseCounterView& view,
                                             std::shared_ptr<GameModel> model, std::shared_ptr<CountersSettings> settings)
    : _type(type), _view(&view), _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(LevelEvents::Loaded, this, &BaseCounterController::Reset);
    AddListener(LevelEvents::Restart, this, &BaseCounterController::Reset);
    AddListener(CollectablesEvents::Received, this, &BaseCounterController::OnReceived);
    AddListener(CollectablesEvents::Thrown, this, &BaseCounterController::OnThrown);
    AddListener(CollectablesEvents::Claim, this, &BaseCounterController::OnClaim);
}

void BaseCounterController::Reset() {
    // A count-up of the last attempt ends here.
    StopAllCoroutines();
    // StartValue and UpdateVisibility are virtual, so a derived counter changes its start and its
    // visibility without replacing this sequence.
    _model->SetCollectableValue(_type, StartValue());
    if (BaseCounterView* view = _view.Get()) view->SetValue(_model->GetCollectableValue(_type));
    UpdateVisibility();
}

void BaseCounterController::UpdateVisibility() { SetVisible(_model->IsEnabledUI); }

void BaseCounterController::SetVisible(bool visible) {
    // Switches the whole game object, which also decides whether PulseIcon may start a routine on
    // it.
    if (BaseCounterView* view = _view.Get()) view->GetGameObject().SetActive(visible);
}

void BaseCounterController::OnReceived(const CollectableType& type) {
    if (type == _type) ChangeByOne(1);
}

void BaseCounterController::OnThrown(const CollectableType& type) {
    if (type == _type) ChangeByOne(-1);
}

void BaseCounterController::ChangeByOne(int delta) {
    _model->ChangeCollectableValue(_type, delta);
    if (BaseCounterView* view = _view.Get()) view->SetValue(_model->GetCollectableValue(_type));
    PulseIcon();
}

void BaseCounterController::PulseIcon() {
    BaseCounterView* view = _view.Get();
    // Routines cannot run on a hidden counter, and nobody would see the pulse.
    if (!view || !view->GetGameObject().ActiveInHierarchy()) return;
    // A new pulse replaces the one under way, so quick pickups restart the curve and two tweens
    // never write the scale together.
    view->StopAllCoroutines();
    // The tween may outlast this call, so it looks the view up through a handle at each step
    // instead of keeping the pointer.
    Engine::Handle<BaseCounterView> handle(view);
    view->StartCoroutine(Corvane::Animation::Tweener::Tween(_settings->IconPulseDuration, _settings->IconPulseCurve,
                                                            [handle](float scale) {
                                                                if (BaseCounterView* v = handle.Get()) v->SetIconScale(scale);
                                                            }));
}

void BaseCounterController::OnClaim(const CollectableClaimData& data) {
    if (data.Type != _type) return;
    // A second claim during a count-up starts from the model's value, which is already the first
    // claim's end. With 10 held, claims of 5 and 5 count 10 to 15, then from 15 to 20 even if the
    // label had only reached 12.
    const int start = _model->GetCollectableValue(_type);
    const int end = start + data.Amount;
    _model->SetCollectableValue(_type, end);
    StopAllCoroutines();
    StartCoroutine(ClaimRoutine(_view, this, start, end));
}

Engine::Routine BaseCounterController::ClaimRoutine(Engine::Handle<BaseCounterView> view, BaseCounterController* self,
                                                    int start, int end) {
    // Routines of a controller stop with it, so self is alive at every step. A duration of 0 or
    // less never steps: the label stays at the start while the model already holds the end.
    const float duration = self->_settings->ClaimDuration;
    const float pulseInterval = self->_settings->PulseMinInterval;
    float elapsed = 0.0f;
    float pulseTimer = 0.0f;
    while (elapsed < duration) {
        const float delta = Engine::Time::DeltaTime();
        elapsed += delta;
        // Capped at 1, so a long last frame cannot carry the label past the end.
        const float progress = std::min(elapsed / duration, 1.0f);
        // The cast drops the fraction: from 10 to 20 at progress 0.25 the step is 2.5, so the
        // label reads 12. It reaches 20 only at progress 1.
        if (BaseCounterView* v = view.Get()) v->SetValue(start + static_cast<int>(static_cast<float>(end - start) * progress));
        pulseTimer += delta;
        if (pulseTimer >= pulseInterval) {
            // Starts again from 0 and drops the excess, so there is at most one pulse a frame and
            // the gap is never shorter than the interval. With 0.1 and frames of 0.04, a pulse
            // comes every third frame, at 0.12.
            pulseTimer = 0.0f;
            self->PulseIcon();
        }
        Engine::NextFrame next;
        co_await next;
    }
}

} // namespace Game
