/*
 * Connects the settings panel to the stored player state. The view forwards taps as signals and
 * only displays what it is given; the controller changes the model and then writes the model's
 * value back to the view. Sound and vibration change on their tap, while the name is read from the
 * field only when the popup closes, just before the player state is saved. The click handlers do
 * nothing unless the popup is shown. Both classes reach their parts through handles and test each
 * one before use, so a panel with a missing part still works.
 */
#include "game/ui/popups/level/SettingsPopup.h"

#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/startup/App.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/popups/level/PlayerNameInput.h"

#include <utility>

namespace Game {

using Events::GameEvents;

// --- view ---

SettingsPopupView::SettingsPopupView(const SettingsPopupView& other)
    : Behaviour(other), _backgroundButton(other._backgroundButton), _soundEnabledIcon(other._soundEnabledIcon),
      _soundDisabledIcon(other._soundDisabledIcon), _vibroEnabledIcon(other._vibroEnabledIcon),
      _vibroDisabledIcon(other._vibroDisabledIcon), _restoreButton(other._restoreButton), _soundButton(other._soundButton),
      _vibroButton(other._vibroButton), _gdprButton(other._gdprButton), _nameText(other._nameText) {}

void SettingsPopupView::Awake() {
    // Guards against double wiring, which would switch a setting twice per tap and so leave it
    // unchanged. The copy constructor leaves the flag false, so a clone wires its own buttons.
    if (_isWired) return;
    _isWired = true;
    // The background is a plain engine button, so it gets a lambda here instead of a listener that
    // can be named by owner and method.
    if (Engine::Button* button = _backgroundButton.Get()) button->OnClick.AddListener([this] { CloseClicked.Invoke(); });
    if (SimpleButton* button = _restoreButton.Get()) button->Clicked().AddListener(this, &SettingsPopupView::OnRestore);
    if (SimpleButton* button = _soundButton.Get()) button->Clicked().AddListener(this, &SettingsPopupView::OnSound);
    if (SimpleButton* button = _vibroButton.Get()) button->Clicked().AddListener(this, &SettingsPopupView::OnVibro);
    if (SimpleButton* button = _gdprButton.Get()) button->Clicked().AddListener(this, &SettingsPopupView::OnGdpr);
}

void SettingsPopupView::OnDestroy() {
    // The lambda cannot be named for removal, so the whole list is cleared. A listener added to
    // this button from elsewhere goes with it.
    if (Engine::Button* button = _backgroundButton.Get()) button->OnClick.RemoveAllListeners();
    if (SimpleButton* button = _restoreButton.Get()) button->Clicked().RemoveListener(this, &SettingsPopupView::OnRestore);
    if (SimpleButton* button = _soundButton.Get()) button->Clicked().RemoveListener(this, &SettingsPopupView::OnSound);
    if (SimpleButton* button = _vibroButton.Get()) button->Clicked().RemoveListener(this, &SettingsPopupView::OnVibro);
    if (SimpleButton* button = _gdprButton.Get()) button->Clicked().RemoveListener(this, &SettingsPopupView::OnGdpr);
}

// The copied handles still point into the original panel until they are remapped, so a handle
// added to this class needs a line both here and in the copy constructor. The base class remaps
// its own part first.
void SettingsPopupView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    _backgroundButton = map.Remap(_backgroundButton);
    _soundEnabledIcon = map.Remap(_soundEnabledIcon);
    _soundDisabledIcon = map.Remap(_soundDisabledIcon);
    _vibroEnabledIcon = map.Remap(_vibroEnabledIcon);
    _vibroDisabledIcon = map.Remap(_vibroDisabledIcon);
    _restoreButton = map.Remap(_restoreButton);
    _soundButton = map.Remap(_soundButton);
    _vibroButton = map.Remap(_vibroButton);
    _gdprButton = map.Remap(_gdprButton);
    _nameText = map.Remap(_nameText);
}

std::string SettingsPopupView::PlayerName() const {
    const Engine::InputField* field = _nameText.Get();
    // A missing field reads as an empty name, which OnCloseClicked takes as no change.
    return field ? field->Text() : std::string();
}

void SettingsPopupView::SetPlayerName(const std::string& name) {
    // Filling the field from code is not typing, so the field's change listeners are not told.
    if (Engine::InputField* field = _nameText.Get()) field->SetTextWithoutNotify(name);
}

void SettingsPopupView::SetRestoreEnabled(bool value) {
    if (SimpleButton* button = _restoreButton.Get()) button->GetGameObject().SetActive(value);
}

void SettingsPopupView::SetSoundsEnabled(bool value) {
    // The two icons are opposites, so exactly one is active: true shows the enabled icon and hides
    // the disabled one, false the reverse.
    if (Engine::GameObject* icon = _soundEnabledIcon.Get()) icon->SetActive(value);
    if (Engine::GameObject* icon = _soundDisabledIcon.Get()) icon->SetActive(!value);
    if (SimpleButton* button = _soundButton.Get()) button->SetSelected(value);
}

void SettingsPopupView::SetVibroEnabled(bool value) {
    if (Engine::GameObject* icon = _vibroEnabledIcon.Get()) icon->SetActive(value);
    if (Engine::GameObject* icon = _vibroDisabledIcon.Get()) icon->SetActive(!value);
    if (SimpleButton* button = _vibroButton.Get()) button->SetSelected(value);
}

// --- controller ---

SettingsPopupController::SettingsPopupController(SettingsPopupView& view, std::shared_ptr<GameModel> model,
                                                 std::shared_ptr<IIAPService> iapService,
                                                 std::shared_ptr<SettingsPopupSettings> settings)
    : BasePopupController(view), _view(&view), _model(std::move(model)), _iapService(std::move(iapService)),
      _settings(std::move(settings)) {
    view.SoundClicked.AddListener(this, &SettingsPopupController::OnSoundClicked);
    view.VibroClicked.AddListener(this, &SettingsPopupController::OnVibroClicked);
    view.GdprClicked.AddListener(this, &SettingsPopupController::OnGdprClicked);
    view.RestoreClicked.AddListener(this, &SettingsPopupController::OnRestoreClicked);
    view.CloseClicked.AddListener(this, &SettingsPopupController::OnCloseClicked);
    AddListener(GameEvents::PlayerStateLoaded, this, &SettingsPopupController::OnPlayerStateLoaded);
}

SettingsPopupController::~SettingsPopupController() { Unsubscribe(); }
void SettingsPopupController::OnDispose() { Unsubscribe(); }

// Reached from both OnDispose and the destructor, so it has to cope with a view that is already
// gone.
void SettingsPopupController::Unsubscribe() {
    if (SettingsPopupView* view = _view.Get()) {
        view->SoundClicked.RemoveListener(this, &SettingsPopupController::OnSoundClicked);
        view->VibroClicked.RemoveListener(this, &SettingsPopupController::OnVibroClicked);
        view->GdprClicked.RemoveListener(this, &SettingsPopupController::OnGdprClicked);
        view->RestoreClicked.RemoveListener(this, &SettingsPopupController::OnRestoreClicked);
        view->CloseClicked.RemoveListener(this, &SettingsPopupController::OnCloseClicked);
    }
}

// The state can load after the popup was built, so the switches are refreshed whether or not it is
// shown. The name field is left alone here and is filled at the next showing.
void SettingsPopupController::OnPlayerStateLoaded() {
    if (SettingsPopupView* view = _view.Get()) {
        view->SetSoundsEnabled(_model->IsSoundEnabled());
        view->SetVibroEnabled(_model->IsVibrationEnabled());
    }
}

void SettingsPopupController::OnPopupShown() {
    SettingsPopupView* view = _view.Get();
    if (!view) return;
    // The field is reset to the stored name at each showing, so text that was typed but not kept
    // does not come back.
    view->SetPlayerName(_model->PlayerName());
    view->SetRestoreEnabled(App::IsIOS);
    view->SetSoundsEnabled(_model->IsSoundEnabled());
    view->SetVibroEnabled(_model->IsVibrationEnabled());
    view->PlayShowAnimation();
}

void SettingsPopupController::OnSoundClicked() {
    if (!IsPopupShown()) return;
    _model->SwitchSound();
    // The value is read back after the switch instead of being worked out here, so the icons show
    // what the model really holds.
    if (SettingsPopupView* view = _view.Get()) view->SetSoundsEnabled(_model->IsSoundEnabled());
}

void SettingsPopupController::OnVibroClicked() {
    if (!IsPopupShown()) return;
    _model->SwitchVibration();
    if (SettingsPopupView* view = _view.Get()) view->SetVibroEnabled(_model->IsVibrationEnabled());
}

void SettingsPopupController::OnGdprClicked() {
    if (!IsPopupShown()) return;
    Engine::NativeBridge::OpenURL(_settings->PolicyURL);
}

void SettingsPopupController::OnRestoreClicked() {
    if (!IsPopupShown()) return;
    // Without a purchase service, or before it is initialized, the tap has no effect and is not
    // remembered for later.
    if (_iapService && _iapService->IsInitialized()) _iapService->RestorePurchases();
}

void SettingsPopupController::OnCloseClicked() {
    if (!IsPopupShown()) return;
    SettingsPopupView* view = _view.Get();
    // Typed text is cleaned before it is kept; nothing usable keeps the current name.
    const std::string name = PlayerNameInput::Sanitize(view ? view->PlayerName() : std::string());
    // Typing "  Ann " stores "Ann"; a field of spaces only gives an empty result and the old name
    // stays.
    if (!name.empty()) _model->SetPlayerName(name);
    // Saving does not depend on the name, so a close with an unusable name still saves the rest of
    // the state.
    _model->SavePlayerState();
    if (view) {
        // The view's hide coroutine is handed to the popup so that the panel can play its way out;
        // without a view there is nothing to play.
        HidePopup(view->HideCoroutine());
    } else {
        HidePopup();
    }
}

} // namespace Game
