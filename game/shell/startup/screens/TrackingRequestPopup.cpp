/*
 * Shows the content and suspends the caller until the continue button sets the flag that the wait
 * reads. The press does not hide anything; the content stays until Hide is called.
 */
#include "game/shell/startup/screens/TrackingRequestPopup.h"

#include "engine/routines/Waits.h"

namespace Game {

void TrackingRequestPopup::Awake() {
    _instance = Engine::Handle<TrackingRequestPopup>(this);
    if (TextButton* button = _continueButton.Get()) button->Clicked().AddListener(this, &TrackingRequestPopup::OnContinue);
}

Engine::Task<> TrackingRequestPopup::ShowAsync() {
    Engine::Handle<TrackingRequestPopup> self(this);
    // Cleared before the wait, so a press from an earlier showing does not complete this one at
    // once.
    _isContinuePressed = false;
    if (Engine::GameObject* content = _content.Get()) content->SetActive(true);
    // Named first: g++ 12 mishandles temporaries holding shared state inside co_await.
    Engine::WaitUntil answered([self] { return !self || self->_isContinuePressed; });
    // Completes on destruction as well, which spares the caller an endless wait.
    co_await answered;
}

void TrackingRequestPopup::Hide() {
    if (Engine::GameObject* content = _content.Get()) content->SetActive(false);
}

} // namespace Game
