#pragma once

#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/ui/kit/TextButton.h"

namespace Game {

// The tracking request of the start-up (nothing shows it): a text and a continue button.
class TrackingRequestPopup : public Engine::Behaviour<TrackingRequestPopup> {
public:
    static TrackingRequestPopup* Instance() { return _instance.Get(); }

    // Set when the screen is built.
    Engine::Handle<Engine::GameObject> _content;
    Engine::Handle<TextButton> _continueButton;

    TrackingRequestPopup() = default;
    TrackingRequestPopup(const TrackingRequestPopup&) = delete;

    // Shows the content and completes when continue was pressed.
    Engine::Task<> ShowAsync();
    void Hide();
    bool IsContinuePressed() const { return _isContinuePressed; }

    void Awake() override;

private:
    void OnContinue() { _isContinuePressed = true; }

    static inline Engine::Handle<TrackingRequestPopup> _instance;
    bool _isContinuePressed = false;
};

} // namespace Game
