/*
 * Gives the upgrade tests a running engine, fixed economy numbers and a fully wired button view.
 * The model and the settings are shared with the services, so a test can change either one and
 * then ask the services for prices. A derived fixture makes its controller around the view, adds
 * it to the context and calls Initialize itself; nothing here does that.
 */
#pragma once

// The upgrade button built from plain parts under a canvas, over the game's economy services,
// in a bare context with a scripted video service.
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/services/economy/MultiplierService.h"
#include "game/shell/services/economy/UpgradesService.h"
#include "game/shell/settings/gameplay/UpgradesSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/upgrade/UpgradeButtonView.h"
#include "game/ui/kit/SimpleButton.h"
#include "tests/game/support/BareContext.h"
#include "tests/game/support/DataFolder.h"
#include "tests/game/support/ScriptedVideo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UpgradeTests {

using Context = TestSupport::BareContext;

using Video = TestSupport::ScriptedVideo;

class UpgradeFixture : public ::testing::Test {
protected:
    // The members, services included, are built before this body runs. The services were handed
    // the same settings object that is filled here, so the order does no harm.
    UpgradeFixture() {
        // A fixed step makes frame counts mean time: 30 frames are half a second.
        runtime.SetFrameDelta(1.0 / 60.0);
        settings->PowerPriceBase = 100;
        settings->MinBaseMultiplier = 1.0f;
        settings->MultiplierStep = 0.5f;
        settings->TotalMultipliers = 10;
        // The tests choose their levels around these limits: 1 lies below both, 4 and 5 above.
        settings->MinLevelForAds = 3;
        settings->MinLevelForHand = 3;
        settings->MinCounterForHand = 2;
        settings->HandMaxOffset = 40.0f;
        settings->HandMovingSpeed = 6.0f;
        canvas->AddComponent<Engine::Canvas>();
        view = &BuildButton(canvas->GetTransform());
    }
    // The body runs before the members are destroyed, so PlayerPrefs lets go of its directory
    // while dataDir still exists.
    ~UpgradeFixture() override { Engine::PlayerPrefs::SetDataDirectory({}); }

    // Gives the new object a rect of 100 x 100 under the parent. The pointer returned is not an
    // owning one; the object belongs to the scene.
    static Engine::GameObject* Part(const char* name, Engine::Transform& parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
        Engine::RectTransform::Of(*object).SetSizeDelta(Engine::Vector2(100.0f, 100.0f));
        return object;
    }
    static Game::UpgradeButtonView& BuildButton(Engine::Transform& canvas) {
        // Built inactive, so the view wires its button when it first wakes with its fields set.
        Engine::GameObject* root = Part("UpgradeButton", canvas);
        root->SetActive(false);
        // The cell stands between the root and the button because the focused tutorial lifts the
        // button's parent; without it the whole view would be lifted.
        Engine::GameObject* holder = Part("Cell", *&root->GetTransform());
        Engine::GameObject* buttonObject = Part("Button", holder->GetTransform());
        auto* background = buttonObject->AddComponent<Engine::Image>();
        auto* button = buttonObject->AddComponent<Game::SimpleButton>();
        button->_background = background;
        auto* view = root->AddComponent<Game::UpgradeButtonView>();
        view->_button = button;
        // The same image serves as the button's background and as the picture the view turns grey.
        view->_buttonImage = background;
        view->_iconImage = Part("Icon", buttonObject->GetTransform())->AddComponent<Engine::Image>();
        view->_gemImage = Part("Gem", buttonObject->GetTransform())->AddComponent<Engine::Image>();
        Engine::GameObject* indicator = Part("Indicator", root->GetTransform());
        view->_indicator = indicator;
        view->_indicatorText = Part("Count", indicator->GetTransform())->AddComponent<Engine::Label>();
        view->_levelText = Part("Level", root->GetTransform())->AddComponent<Engine::Label>();
        view->_priceText = Part("Price", root->GetTransform())->AddComponent<Engine::Label>();
        view->_priceBadge = Part("PriceBadge", root->GetTransform());
        view->_freeBadge = Part("FreeBadge", root->GetTransform());
        Engine::GameObject* hand = Part("HandContainer", root->GetTransform());
        // The container is what gets switched on and off, and the hand inside it has a transform
        // of its own, so moving the hand leaves the container where it is.
        view->_handContainer = hand;
        view->_handTransform = &Engine::RectTransform::Of(*Part("Hand", hand->GetTransform()));
        view->_lightContainer = Part("Light", root->GetTransform());
        root->SetActive(true);
        return *view;
    }

    // Members are built in the order written and destroyed in reverse, so the folder comes before
    // the engine and outlives it. The test's name is part of the folder's name, which keeps stored
    // keys of different tests apart.
    TestSupport::DataFolder dataDir{"critterhold_upgrade_" + TestSupport::CurrentTestName()};
    Engine::Runtime runtime;
    // Needs the runtime above it: objects are created in a running engine.
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::UpgradesSettings> settings = std::make_shared<Game::UpgradesSettings>();
    std::shared_ptr<Game::MultiplierService> multipliers = std::make_shared<Game::MultiplierService>(model, settings);
    // Takes the multiplier service, the model and the settings, so it has to stay below all three.
    std::shared_ptr<Game::UpgradesService> upgrades = std::make_shared<Game::UpgradesService>(model, settings, multipliers);
    std::shared_ptr<Video> video = std::make_shared<Video>();
    Context* context = Engine::GameObject::Create("Context")->AddComponent<Context>();
    // Null until the constructor body builds the button; the canvas it hangs under gets its
    // component first.
    Game::UpgradeButtonView* view = nullptr;
};

} // namespace UpgradeTests
