#include "game/ui/popups/level/FailPopup.h"

#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/shell/events/LevelEvents.h"

#include <cmath>
#include <utility>

namespace Game {

using Events::LevelEvents;

void FailPopupView::Awake() {
    // A second Awake would add a second lambda and each tap would restart twice. A clone does not
    // copy the flag, so it wires its own button.
    if (_isWired) return;
    _isWired = true;
    if (Engine::Button* button = _screenButton.Get()) button->OnClick.AddListener([this] { OnScreen(); });
}

void FailPopupView::OnDestroy() {
    // The lambda holds a raw this and must not stay behind in the button. This clears the button's
    // whole list, including listeners added elsewhere.
    if (Engine::Button* button = _screenButton.Get()) button->OnClick.RemoveAllListeners();
}

void FailPopupView::OnCloned(const Engine::CloneMap& map) {
    // The handles copied from the source still refer to its objects; the map turns them to the
    // clone's own.
    HidableObject::OnCloned(map);
    _textTransform = map.Remap(_textTransform);
    _screenButton = map.Remap(_screenButton);
}

void FailPopupView::SetTextScale(float value) {
    if (Engine::Transform* text = _textTransform.Get()) text->SetLocalScale(Engine::Vector3(value));
}

float FailPopupView::TextScale() const {
    const Engine::Transform* text = _textTransform.Get();
    // Reading x is enough, as SetTextScale gives the three axes one value.
    return text ? text->LocalScale().x : 1.0f;
}

FailPopupController::FailPopupController(FailPopupView& view, std::shared_ptr<FailPopupSettings> settings,
                                         std::shared_ptr<StandInPopupAnswers> answers)
    : BasePopupController(view), _view(&view), _settings(std::move(settings)), _answers(std::move(answers)) {
    view.ScreenClicked.AddListener(this, &FailPopupController::OnScreenClicked);
}

FailPopupController::~FailPopupController() { Unsubscribe(); }
void FailPopupController::OnDispose() { Unsubscribe(); }

void FailPopupController::Unsubscribe() {
    if (FailPopupView* view = _view.Get()) view->ScreenClicked.RemoveListener(this, &FailPopupController::OnScreenClicked);
}

void FailPopupController::OnPopupShown() {
    if (FailPopupView* view = _view.Get()) view->PlayShowAnimation();
    const StandInAnswer answer = _answers ? _answers->Ask(Type()) : StandInAnswer::Wait;
    // Any answer but Wait counts as a tap, as the popup has a single way out. Without an answers
    // object it waits for the player.
    if (answer != StandInAnswer::Wait) {
        std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
        StartCoroutine([](FailPopupController* self, std::weak_ptr<Corvane::Essence::Controller> life) -> Engine::Routine {
            Engine::NextFrame frame;
            co_await frame;
            // The controller may have gone during the frame, so self is used after the weak
            // pointer has been checked.
            if (!life.expired()) self->OnScreenClicked();
        }(this, life));
    }
}

void FailPopupController::Update(float) {
    if (!IsPopupShown()) return;
    if (FailPopupView* view = _view.Get()) {
        // The scale swings around 1: an amplitude of 0.1 moves it between 0.9 and 1.1. The phase
        // follows the game time, so a showing can begin anywhere in the swing.
        view->SetTextScale(1.0f + _settings->TextScaleAmplitude * std::sin(Engine::Time::GameTime() * _settings->TextScaleSpeed));
    }
}

void FailPopupController::OnScreenClicked() {
    // A tap that arrives while the popup is not shown must not restart the level.
    if (!IsPopupShown()) return;
    DispatchEvent(LevelEvents::Restart);
}

} // namespace Game
