#pragma once

#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/kit/TextButton.h"

namespace Game {

// The developer's build-mode picker of the start-up (nothing shows it): a button per mode
// chooses it and closes the screen; "clear progress", enabled while a player state is stored,
// deletes every stored key.
class DevPopup : public Engine::Behaviour<DevPopup> {
public:
    static constexpr const char* PlayerStateKey = "PlayerState";

    // Set when the screen is built.
    Engine::Handle<TextButton> _buttonDevelopment;
    Engine::Handle<TextButton> _buttonDevelopmentNoAds;
    Engine::Handle<TextButton> _buttonPreProduction;
    Engine::Handle<TextButton> _buttonProduction;
    Engine::Handle<TextButton> _buttonClearProgress;

    DevPopup() = default;
    DevPopup(const DevPopup&) = delete;

    // Refreshes the buttons, shows the screen, completes when a mode was chosen.
    Engine::Task<> ShowAsync();
    void Hide();
    bool IsClosed() const { return _isClosed; }

    void Awake() override;

private:
    void RefreshButtons();
    void ClearProgress();

    bool _isClosed = false;
};

} // namespace Game
