/*
 * Lets a caller await the choice of a build mode. ShowAsync clears _isClosed and suspends until
 * Hide sets it, which the mode buttons wired in Awake do after storing their mode. Clearing the
 * progress leaves the screen open.
 */
#include "game/shell/startup/screens/DevPopup.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/startup/App.h"

namespace Game {

void DevPopup::Awake() {
    struct ModeButton {
        Engine::Handle<TextButton>* Button;
        App::Mode Mode;
    };
    for (const ModeButton& entry : {ModeButton{&_buttonDevelopment, App::Mode::Development},
                                    ModeButton{&_buttonDevelopmentNoAds, App::Mode::DevelopmentNoAds},
                                    ModeButton{&_buttonPreProduction, App::Mode::PreProduction},
                                    ModeButton{&_buttonProduction, App::Mode::Production}}) {
        TextButton* button = entry.Button->Get();
        // A button that was not set is skipped, so the screen also works with some of them.
        if (!button) continue;
        // Copied out because the list of entries is gone by the time the button is pressed.
        const App::Mode mode = entry.Mode;
        Engine::Handle<DevPopup> self(this);
        button->Clicked().AddListener(Corvane::Signals::Callback<>([self, mode] {
            // Set before the screen closes, so whoever awaited ShowAsync resumes with the chosen
            // mode in place.
            App::SetMode(mode);
            if (DevPopup* popup = self.Get()) popup->Hide();
        }));
    }
    if (TextButton* clear = _buttonClearProgress.Get()) clear->Clicked().AddListener(this, &DevPopup::ClearProgress);
}

void DevPopup::RefreshButtons() {
    // Looks at the player state key alone, although ClearProgress deletes every key.
    if (TextButton* clear = _buttonClearProgress.Get()) clear->SetEnabled(Engine::PlayerPrefs::HasKey(PlayerStateKey));
}

void DevPopup::ClearProgress() {
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Save();
    // Comes after the deletion, so the missing key turns the clear button off.
    RefreshButtons();
}

Engine::Task<> DevPopup::ShowAsync() {
    Engine::Handle<DevPopup> self(this);
    // A screen shown again waits for a new choice.
    _isClosed = false;
    RefreshButtons();
    GetGameObject().SetActive(true);
    // Named first: g++ 12 mishandles temporaries holding shared state inside co_await.
    Engine::WaitUntil answered([self] { return !self || self->_isClosed; });
    // Also completes when the popup is destroyed, so completion alone does not prove that a mode
    // was chosen.
    co_await answered;
}

void DevPopup::Hide() {
    _isClosed = true;
    GetGameObject().SetActive(false);
}

} // namespace Game
