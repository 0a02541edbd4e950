#pragma once

#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/devtools/widgets/Switcher.h"
#include "game/ui/kit/TextButton.h"

namespace Game {

// The consent screen of the start-up (nothing shows it): three switches, all of which must be
// on before "PLAY!" takes a press; where a timer runs (iOS only, so never in this build) the
// play button also opens when the timer has run out, counting down in its text.
class GdprPopup : public Engine::Behaviour<GdprPopup> {
public:
    static constexpr float ActivationDelay = 60.0f;
    static constexpr const char* PlayText = "PLAY!";
    static constexpr const char* PlayDelayedText = "PLAY!({0})";

    static GdprPopup* Instance() { return _instance.Get(); }

    // Set when the screen is built.
    Engine::Handle<Engine::GameObject> _content;
    Engine::Handle<Switcher> _switcherA;
    Engine::Handle<Switcher> _switcherB;
    Engine::Handle<Switcher> _switcherC;
    Engine::Handle<TextButton> _playButton;

    GdprPopup() = default;
    GdprPopup(const GdprPopup&) = delete;

    bool IsConfirmed = false;

    // Shows the content, presses each switch once and completes when play was pressed.
    // `isTimerAvailable` stands for the platform check (iOS); tests turn it on.
    Engine::Task<> ShowAsync(bool isTimerAvailable = false);
    void SetPlayButtonEnabled(bool value);
    bool IsCompleted() const { return _isCompleted; }
    bool IsTimeout() const { return _isTimeout; }
    float Timer() const { return _timer; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshButtonState();
    void RefreshText(bool force);
    void OnSwitched(bool) { RefreshButtonState(); }
    void OnPlayClicked();

    static inline Engine::Handle<GdprPopup> _instance;
    bool _isCompleted = false;
    bool _isTimeout = false;
    bool _isTimerAvailable = false;
    int _lastPrintedTime = -1;
    float _timer = 0.0f;
};

} // namespace Game
