#include "game/shell/startup/screens/TrackingRequestPopup.h"

#include "engine/routines/Waits.h"

namespace Game {

void TrackingRequestPopup::Awake() {
    _instance = Engine::Handle<TrackingRequestPopup>(this);
    if (TextButton* button = _continueButton.Get()) button->Clicked().AddListener(this, &TrackingRequestPopup::OnContinue);
}

Engine::Task<> TrackingRequestPopup::ShowAsync() {
    Engine::Handle<TrackingRequestPopup> self(this);
    _isContinuePressed = false;
    if (Engine::GameObject* content = _content.Get()) content->SetActive(true);
    co_await Engine::WaitUntil([self] { return !self || self->_isContinuePressed; });
}

void TrackingRequestPopup::Hide() {
    if (Engine::GameObject* content = _content.Get()) content->SetActive(false);
}

} // namespace Game
