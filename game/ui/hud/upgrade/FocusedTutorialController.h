#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "framework/popups/IPopupsManager.h"
#include "game/shell/services/economy/UpgradesService.h"
#include "game/shell/settings/interface/FocusedTutorialSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/FocusedTutorialView.h"

#include <memory>

namespace Game {

class MonstersUpgradePopupView;
class SimpleButton;
class UpgradeButtonView;

// Two one-time tutorials that dim the screen, lift one button above the dimming and point at it
// with the hand until it is tapped: the upgrade button (at a level load, once the balance pays the
// power upgrade, after the popups have gone) and the evolve button of "MonstersUpgrade" (when that
// popup shows). Each is stored under its key (an int 1, saved at once) before it runs, so it never
// shows twice. Not bound: whoever makes it binds it.
class FocusedTutorialController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    static constexpr const char* UpgradeTutorialKey = "UpgradeTutorial";
    static constexpr const char* EvolveTutorialKey = "EvolveTutorial";

    FocusedTutorialController(FocusedTutorialView& view, UpgradeButtonView& upgradeButton, MonstersUpgradePopupView& upgradePopup,
                              std::shared_ptr<FocusedTutorialSettings> settings, std::shared_ptr<GameModel> model,
                              std::shared_ptr<UpgradesService> upgradesService,
                              std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);

    bool IsTutorialActive() const { return _isTutorialActive; }
    bool IsDue(const char* key) const;

    void Update(float deltaTime) override;

private:
    void OnLoaded();
    void OnUpgradeStart();
    static void Store(const char* key);
    Engine::Routine TutorialRoutine(Engine::Handle<SimpleButton> button, Engine::Handle<Engine::Transform> lifted, bool waitForPopups);
    void EndTutorial() { _isTutorialActive = false; }

    Engine::Handle<FocusedTutorialView> _view;
    Engine::Handle<SimpleButton> _upgradeButton;
    Engine::Handle<SimpleButton> _evolveButton;
    std::shared_ptr<FocusedTutorialSettings> _settings;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<UpgradesService> _upgradesService;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    bool _isTutorialActive = false;
};
REFLECT_TYPE(FocusedTutorialController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
