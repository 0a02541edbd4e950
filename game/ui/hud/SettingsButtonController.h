#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"
#include "game/ui/hud/HudButtonView.h"

#include <memory>

namespace Game {

// The settings button: shown at every load and restart (whatever the interface switch says)
// and when a character popup closes, hidden when the run starts or a character popup opens.
// A tap opens the popup "Settings" in release builds and the debug panel
// (GameEvents.SettingsClicked) in the others.
class SettingsButtonController : public Corvane::Essence::Controller {
public:
    SettingsButtonController(SettingsButtonView& view, std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);
    ~SettingsButtonController() override;

protected:
    void OnDispose() override;

private:
    void Show();
    void Hide();
    void OnClicked();
    void Unsubscribe();

    Engine::Handle<SettingsButtonView> _view;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
};
REFLECT_TYPE(SettingsButtonController, Corvane::Essence::Controller);

} // namespace Game
