#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "framework/popups/BasePopupController.h"
#include "game/shell/services/purchases/IIAPService.h"
#include "game/shell/settings/interface/SettingsPopupSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/kit/HidableObject.h"

#include <memory>
#include <string>

namespace Engine {
class Button;
class GameObject;
class InputField;
} // namespace Engine

namespace Game {

class SimpleButton;

// The settings panel: sound and vibration switches with their on/off icons, the name field,
// the legal-notice link and the restore button (shown on iOS only); a tap on the dimmed
// background closes it.
class SettingsPopupView : public Engine::Behaviour<SettingsPopupView, HidableObject> {
public:
    SettingsPopupView() = default;
    SettingsPopupView(const SettingsPopupView& other);

    Engine::Handle<Engine::Button> _backgroundButton;
    Engine::Handle<Engine::GameObject> _soundEnabledIcon;
    Engine::Handle<Engine::GameObject> _soundDisabledIcon;
    Engine::Handle<Engine::GameObject> _vibroEnabledIcon;
    Engine::Handle<Engine::GameObject> _vibroDisabledIcon;
    Engine::Handle<SimpleButton> _restoreButton;
    Engine::Handle<SimpleButton> _soundButton;
    Engine::Handle<SimpleButton> _vibroButton;
    Engine::Handle<SimpleButton> _gdprButton;
    Engine::Handle<Engine::InputField> _nameText;

    Corvane::Signals::Signal<> RestoreClicked;
    Corvane::Signals::Signal<> CloseClicked;
    Corvane::Signals::Signal<> SoundClicked;
    Corvane::Signals::Signal<> VibroClicked;
    Corvane::Signals::Signal<> GdprClicked;

    std::string PlayerName() const;
    void SetPlayerName(const std::string& name);
    void SetRestoreEnabled(bool value);
    void SetSoundsEnabled(bool value);
    void SetVibroEnabled(bool value);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnRestore() { RestoreClicked.Invoke(); }
    void OnSound() { SoundClicked.Invoke(); }
    void OnVibro() { VibroClicked.Invoke(); }
    void OnGdpr() { GdprClicked.Invoke(); }
    bool _isWired = false;
};

// "Settings": switches sound and vibration (stored at once), keeps the typed name when it
// closes (cleaned by PlayerNameInput; an empty result keeps the current name), opens the legal
// notice in the browser and restores purchases where the store allows it.
class SettingsPopupController : public Corvane::Popups::BasePopupController<> {
public:
    SettingsPopupController(SettingsPopupView& view, std::shared_ptr<GameModel> model, std::shared_ptr<IIAPService> iapService,
                            std::shared_ptr<SettingsPopupSettings> settings);
    ~SettingsPopupController() override;

    const std::string& PolicyURL() const { return _settings->PolicyURL; }

    // What the view's signals do.
    void OnSoundClicked();
    void OnVibroClicked();
    void OnGdprClicked();
    void OnRestoreClicked();
    void OnCloseClicked();

protected:
    void OnPopupShown() override;
    void OnDispose() override;

private:
    void OnPlayerStateLoaded();
    void Unsubscribe();

    Engine::Handle<SettingsPopupView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<IIAPService> _iapService;
    std::shared_ptr<SettingsPopupSettings> _settings;
};
REFLECT_TYPE(SettingsPopupController, Corvane::Popups::BasePopupController<>);

} // namespace Game
