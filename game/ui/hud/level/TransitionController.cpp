/*
 * Hides level switches behind a coloured screen by reacting to level events. Cover puts the colour
 * up and leaves it there; CoverAndFade puts it up again and runs FadeRoutine, which waits, lowers
 * the alpha and finally switches the view's object off. Both stop the running routine first, so at
 * most one fade writes the alpha.
 */
#include "game/ui/hud/level/TransitionController.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

TransitionController::TransitionController(TransitionView& view, std::shared_ptr<TransitionSettings> settings)
    : _view(&view), _settings(std::move(settings)) {
    view.GetGameObject().SetActive(true);
    view.SetColor(_settings->Color);
    AddListener(LevelEvents::Next, this, &TransitionController::Cover);
    AddListener(LevelEvents::Load, this, &TransitionController::Cover);
    AddListener(LevelEvents::Loaded, this, &TransitionController::CoverAndFade);
    AddListener(LevelEvents::Restart, this, &TransitionController::CoverAndFade);
    AddListener(LevelEvents::Revive, this, &TransitionController::CoverAndFade);
    AddListener(GameEvents::Flash, this, &TransitionController::CoverAndFade);
}

// Activates the object again because a finished fade leaves it off. The alpha goes last, since
// SetColor writes the whole colour and would replace it with the alpha from the settings.
void TransitionController::CoverView() {
    TransitionView* view = _view.Get();
    if (!view) return;
    view->GetGameObject().SetActive(true);
    view->SetColor(_settings->Color);
    view->SetAlpha(1.0f);
}

void TransitionController::Cover() {
    // A fade still running would clear the cover under the next level's load.
    StopAllCoroutines();
    CoverView();
}

void TransitionController::CoverAndFade() {
    StopAllCoroutines();
    StartCoroutine(FadeRoutine(this));
}

Engine::Routine TransitionController::FadeRoutine(TransitionController* self) {
    // Routines of a controller stop with it, so self is alive at every step.
    self->CoverView();
    // Two frames for the new level to settle under the cover.
    Engine::NextFrame first;
    // The cover is already opaque during this wait, and the fade time starts counting only after
    // it.
    co_await first;
    Engine::NextFrame second;
    co_await second;
    const float duration = self->_settings->Duration;
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::UnscaledDeltaTime();
        // With a Duration of 0.5, an elapsed 0.1 gives an alpha of 0.8 and anything from 0.5 on
        // gives 0. A zero or negative duration skips the division and clears the cover in one
        // step.
        const float alpha = duration > 0.0f ? std::clamp(1.0f - elapsed / duration, 0.0f, 1.0f) : 0.0f;
        if (TransitionView* view = self->_view.Get()) view->SetAlpha(alpha);
        // Leaves before waiting again, so the object goes off in the same step in which the alpha
        // reaches 0.
        if (alpha <= 0.0f) break;
        Engine::NextFrame next;
        co_await next;
    }
    if (TransitionView* view = self->_view.Get()) view->GetGameObject().SetActive(false);
}

} // namespace Game
