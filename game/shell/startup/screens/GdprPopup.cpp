/*
 * Holds its caller in ShowAsync until play is pressed. Switch changes and the end of the countdown
 * both lead to RefreshButtonState, which works out IsConfirmed, opens or closes the play button
 * and redraws its text. Update runs the countdown and refreshes the text between those events.
 */
#include "game/shell/startup/screens/GdprPopup.h"

#include "engine/ui/EventHandlers.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

#include <cmath>
#include <string>

namespace Game {

void GdprPopup::Awake() {
    _instance = Engine::Handle<GdprPopup>(this);
    for (Engine::Handle<Switcher>* handle : {&_switcherA, &_switcherB, &_switcherC}) {
        if (Switcher* switcher = handle->Get()) {
            // Reset before the listener is added, so this change does not reach OnSwitched.
            switcher->SetValue(false);
            switcher->Changed.AddListener(this, &GdprPopup::OnSwitched);
        }
    }
    if (TextButton* play = _playButton.Get()) play->Clicked().AddListener(this, &GdprPopup::OnPlayClicked);
}

// Takes back each listener added in Awake, since the switches and the button may outlive this
// component.
void GdprPopup::OnDestroy() {
    for (Engine::Handle<Switcher>* handle : {&_switcherA, &_switcherB, &_switcherC})
        if (Switcher* switcher = handle->Get()) switcher->Changed.RemoveListener(this, &GdprPopup::OnSwitched);
    if (TextButton* play = _playButton.Get()) play->Clicked().RemoveListener(this, &GdprPopup::OnPlayClicked);
}

Engine::Task<> GdprPopup::ShowAsync(bool isTimerAvailable) {
    Engine::Handle<GdprPopup> self(this);
    RefreshText(true);
    RefreshButtonState();
    _isCompleted = false;
    _timer = ActivationDelay;
    _isTimeout = false;
    _isTimerAvailable = isTimerAvailable;
    if (Engine::GameObject* content = _content.Get()) content->SetActive(true);
    // Each switch once, as if pressed: the player sees them move on.
    for (Engine::Handle<Switcher>* handle : {&_switcherA, &_switcherB, &_switcherC}) {
        if (Switcher* switcher = handle->Get()) {
            Engine::PointerEventData press;
            switcher->OnPointerDown(press);
        }
    }
    // Named first: g++ 12 mishandles temporaries holding shared state inside co_await.
    Engine::WaitUntil answered([self] { return !self || self->_isCompleted; });
    // Destroying the popup ends the wait too, so the caller is not left hanging.
    co_await answered;
}

void GdprPopup::Update() {
    if (_isTimerAvailable && !_isTimeout) {
        // Unscaled time keeps the countdown running while the game's time is slowed or stopped.
        _timer -= Engine::Time::UnscaledDeltaTime();
        if (_timer <= 0.0f) {
            // Must be set before the refresh, which reads it to open the play button.
            _isTimeout = true;
            RefreshButtonState();
        }
    }
    RefreshText(false);
}

void GdprPopup::RefreshButtonState() {
    // A missing switch counts as off, so confirmation needs all three to be present and on.
    const auto on = [](const Engine::Handle<Switcher>& handle) { return handle.Get() && handle->IsEnabled; };
    IsConfirmed = on(_switcherA) && on(_switcherB) && on(_switcherC);
    // With two switches on, play stays closed without a timer; with one, it opens at the timeout
    // although IsConfirmed is still false.
    SetPlayButtonEnabled(IsConfirmed || (_isTimerAvailable && _isTimeout));
    RefreshText(true);
}

void GdprPopup::RefreshText(bool force) {
    TextButton* play = _playButton.Get();
    if (!play) return;
    if (!_isTimerAvailable) {
        play->SetText(PlayText, false);
        return;
    }
    // Rounded up, so 59.2 shows as 60 and the count reaches 0 only when the time is up.
    const int seconds = static_cast<int>(std::ceil(_timer));
    // Update calls this every frame; the text is rebuilt only when the whole second changes, or
    // when forced because the state changed.
    if (seconds == _lastPrintedTime && !force) return;
    if (IsConfirmed || _isTimeout) {
        play->SetText(PlayText, false);
    } else {
        play->SetText("PLAY!(" + std::to_string(seconds) + ")", false);
    }
    // A forced draw stores -1, which matches no running second, so the next ordinary call draws
    // again and records the real one.
    _lastPrintedTime = force ? -1 : seconds;
}

void GdprPopup::SetPlayButtonEnabled(bool value) {
    if (TextButton* play = _playButton.Get()) play->SetEnabled(value);
}

void GdprPopup::OnPlayClicked() {
    // The content is hidden before the flag is set, so the screen is already gone when the
    // awaiting caller resumes.
    if (Engine::GameObject* content = _content.Get()) content->SetActive(false);
    _isCompleted = true;
}

} // namespace Game
