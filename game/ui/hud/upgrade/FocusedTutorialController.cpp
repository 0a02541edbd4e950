/*
 * Runs a one-time tutorial around a single button by moving the hand and the button under other
 * parents and putting them back after the tap. OnLoaded and OnUpgradeStart check their conditions,
 * store the key and start TutorialRoutine, which does the moving and waiting. _isTutorialActive
 * ties the parts together: the routine sets it, the click clears it through EndTutorial, and that
 * ends the routine's second wait. Update swings the hand separately for as long as the view is
 * visible.
 */
#include "game/ui/hud/upgrade/FocusedTutorialController.h"

#include "engine/app/Application.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/startup/App.h"
#include "game/ui/hud/upgrade/UpgradeButtonView.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/popups/monsters/MonstersUpgradePopupView.h"

#include <cmath>
#include <utility>

namespace Game {

using Events::LevelEvents;
using Events::MonsterEvents;

FocusedTutorialController::FocusedTutorialController(FocusedTutorialView& view, UpgradeButtonView& upgradeButton,
                                                     MonstersUpgradePopupView& upgradePopup,
                                                     std::shared_ptr<FocusedTutorialSettings> settings, std::shared_ptr<GameModel> model,
                                                     std::shared_ptr<UpgradesService> upgradesService,
                                                     std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _view(&view), _upgradeButton(upgradeButton.Button()), _evolveButton(upgradePopup.EvolveButton()), _settings(std::move(settings)),
      _model(std::move(model)), _upgradesService(std::move(upgradesService)), _popupsManager(std::move(popupsManager)) {
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::Low);
    AddListener(LevelEvents::Loaded, this, &FocusedTutorialController::OnLoaded);
    AddListener(MonsterEvents::UpgradeStart, this, &FocusedTutorialController::OnUpgradeStart);
}

// A stored key always wins. Without one, a release version or a run outside the editor is due at
// once; only a non-release run in the editor also needs IsAvailableInEditor.
bool FocusedTutorialController::IsDue(const char* key) const {
    if (Engine::PlayerPrefs::HasKey(key)) return false;
    return App::IsReleaseVersion() || !Engine::Application::IsEditor() || _settings->IsAvailableInEditor;
}

void FocusedTutorialController::Store(const char* key) {
    Engine::PlayerPrefs::SetInt(key, 1);
    Engine::PlayerPrefs::Save();
}

void FocusedTutorialController::OnLoaded() {
    if (_isTutorialActive || !IsDue(UpgradeTutorialKey)) return;
    if (_model->GemsBalance < _upgradesService->GetPowerPrice()) return;
    SimpleButton* button = _upgradeButton.Get();
    if (!button) return;
    // The upgrade button is lifted together with its parent, so whatever else sits under that
    // parent rises with it. A button without a parent is lifted alone.
    Engine::Transform* parent = button->GetTransform().Parent();
    Store(UpgradeTutorialKey);
    StartCoroutine(TutorialRoutine(button, parent ? parent : &button->GetTransform(), true));
}

void FocusedTutorialController::OnUpgradeStart() {
    if (_isTutorialActive || !IsDue(EvolveTutorialKey)) return;
    SimpleButton* button = _evolveButton.Get();
    if (!button) return;
    Store(EvolveTutorialKey);
    // No wait for popups here: the button belongs to the popup that is showing, so waiting for an
    // empty popup manager would hold the tutorial back until that popup had gone.
    StartCoroutine(TutorialRoutine(button, &button->GetTransform(), false));
}

// The arguments are handles, not pointers, because the objects may be destroyed while the routine
// is suspended; each is fetched again after a wait.
Engine::Routine FocusedTutorialController::TutorialRoutine(Engine::Handle<SimpleButton> button, Engine::Handle<Engine::Transform> lifted,
                                                           bool waitForPopups) {
    _isTutorialActive = true;
    if (waitForPopups) {
        Engine::WaitUntil wait([this] { return _popupsManager->IsEmpty(); });
        co_await wait;
    }
    FocusedTutorialView* view = _view.Get();
    Engine::Transform* hand = view ? view->HandTransform() : nullptr;
    Engine::Transform* container = view ? view->Container() : nullptr;
    // Leaving early has to clear the flag, or both tutorials would stay blocked by the check at
    // the top of their handlers.
    if (!view || !hand || !container || !button.Get() || !lifted.Get()) {
        _isTutorialActive = false;
        co_return;
    }
    // Both parents are read before any SetParent call, since afterwards the way back would be
    // lost.
    Engine::Handle<Engine::Transform> handParent = hand->Parent();
    Engine::Handle<Engine::Transform> liftedParent = lifted.Get()->Parent();
    view->SetVisibility(true);
    lifted.Get()->SetParent(container, true);
    button.Get()->Clicked().AddOnce(this, &FocusedTutorialController::EndTutorial);
    hand->SetParent(&button.Get()->GetTransform(), false);
    hand->SetLocalScale(Engine::Vector3(1.0f));
    if (auto* rect = hand->GetGameObject().GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(_settings->HandOffset);
    Engine::WaitWhile stay([this] { return _isTutorialActive; });
    co_await stay;
    // The button goes back first, with the hand still its child; the hand then returns to its own
    // parent. Either may have been destroyed during the wait and is then skipped.
    if (Engine::Transform* still = lifted.Get()) still->SetParent(liftedParent.Get(), true);
    if (Engine::Transform* stillHand = _view.Get() ? _view.Get()->HandTransform() : nullptr) stillHand->SetParent(handParent.Get(), true);
    // SetVisibility keeps IsVisible true to the screen, so the hand stops moving.
    if (FocusedTutorialView* shown = _view.Get()) shown->SetVisibility(false);
}

void FocusedTutorialController::Update(float) {
    FocusedTutorialView* view = _view.Get();
    if (!view || !view->IsVisible) return;
    // x and y get opposite signs, so the hand swings along a diagonal through its origin: with an
    // amplitude of 10 it runs between (10, -10) and (-10, 10).
    const float s = std::sin(Engine::Time::GameTime() * _settings->HandSpeed);
    view->SetHandLocalPosition(_settings->HandAmplitude * s, -_settings->HandAmplitude * s);
}

} // namespace Game
