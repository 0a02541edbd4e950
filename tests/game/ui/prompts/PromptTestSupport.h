/*
 * Lets a prompt module run with the popups manager and the game's views, while the video service
 * and the network state are set by the test. A test first adjusts the model, the settings or the
 * stored keys, then calls Start, which builds the views, fills the context's fields and
 * initialises it. LoadLevel and SetOnline drive the module from there, and the log, the recorded
 * events and the popups manager show what it did.
 */
#pragma once

// A bare context that binds what the prompt modules take (the model, the popups manager, a
// scripted video service, the prompts' settings) and then the one module a test names, over
// the popup views the game builds; and a recorder of the events the prompts send.
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/context/ContextBase.h"
#include "framework/popups/IPopupsManager.h"
#include "framework/popups/PopupsController.h"
#include "framework/popups/PopupsControllerData.h"
#include "game/content/popups/PopupsContent.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/features/BonusPopupSettings.h"
#include "game/shell/settings/features/RateUsSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/support/DataFolder.h"
#include "tests/game/support/ScriptedVideo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PromptTests {

using ScriptedVideo = TestSupport::ScriptedVideo;

class Recorder : public Corvane::Essence::Controller {
public:
    // The listener keeps the plain pointer, so the vector must still exist whenever Next is sent.
    explicit Recorder(std::vector<std::string>* heard) {
        AddListener(Game::Events::LevelEvents::Next, Corvane::Signals::Callback<>([heard] { heard->push_back("Next"); }));
    }
};

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    // Initialisation waits for Start, which has to fill the public fields first.
    Context() { _isAutoInitialize = false; }
    std::shared_ptr<Game::GameModel> Model;
    std::shared_ptr<ScriptedVideo> Video;
    std::shared_ptr<Game::BonusPopupSettings> BonusSettings;
    std::shared_ptr<Game::RateUsSettings> RateUs;
    // Called unchecked at the end of InstallBindings, so it must hold a function; the module it
    // binds can count on the bindings made before it.
    std::function<void(Context&)> Features;
    using ContextBase::RootController;

protected:
    void InstallBindings() override {
        BindInstance<Game::GameModel>(Model);
        // Binds the same object under a second type, so a change made through either is seen
        // through both.
        BindInstance<Game::PlayerStateData, Game::GameModel>(Model);
        BindInstance<Game::IRewardedVideoService, ScriptedVideo>(Video);
        BindInstance(BonusSettings);
        BindInstance(RateUs);
        Bind<Corvane::Popups::PopupsControllerData>();
        BindController<Corvane::Popups::IPopupsManager, Corvane::Popups::PopupsController>().ForAnyHolders();
        Features(*this);
    }
};

class PromptFixture : public ::testing::Test {
protected:
    PromptFixture() {
        // App and NativeBridge keep state for the whole process, so both are reset here and again
        // in the destructor, whatever the test before left behind.
        Game::App::ResetForTests();
        Engine::NativeBridge::Reset();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        runtime.SetFrameDelta(1.0 / 60.0);
    }
    ~PromptFixture() override {
        Engine::Application::SetIsEditor(false);
        Engine::NativeBridge::Reset();
        Game::App::ResetForTests();
    }

    // The context with the popup views under it, the module bound by `features`, initialised.
    Context& Start(std::function<void(Context&)> features) {
        Engine::GameObject* object = Engine::GameObject::Create("context");
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas", &object->GetTransform());
        views = Game::PopupsContent::Build(canvas->GetTransform());
        context = object->AddComponent<Context>();
        // InstallBindings reads these fields during Initialize, so they are filled first.
        context->Model = model;
        context->Video = video;
        context->BonusSettings = bonusSettings;
        context->RateUs = rateUs;
        context->Features = std::move(features);
        context->Initialize();
        context->RootController().AddController(std::make_shared<Recorder>(&heard));
        // A second Start in one test replaces the views, the context and this pointer, while the
        // model, the settings and the list of heard events carry over. Tests that loop over cases
        // destroy the old context themselves.
        popups = context->GetInstance<Corvane::Popups::IPopupsManager>();
        return *context;
    }
    // LevelEvents.Loaded and a frame, so a requested popup is shown.
    void LoadLevel(int levelNumber, Game::LevelType type = Game::LevelType::Regular) {
        // Loaded carries no data, so the number and the type must be in the model before it is
        // sent.
        model->SetDebugLevel(levelNumber);
        model->LevelType = type;
        context->DispatchEvent(Game::Events::LevelEvents::Loaded);
        runtime.RunFrame();
    }
    void SetOnline(bool online) {
        Engine::NativeBridge::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                             : Engine::NetworkReachability::NotReachable);
    }

    // Declared first, so it is built before the runtime and the model and destroyed after them.
    // The test's name in the folder name keeps tests from sharing stored keys.
    TestSupport::DataFolder dataDir{"critterhold_prompts_" + TestSupport::CurrentTestName()};
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Game::PopupsContent::Views views;
    Context* context = nullptr;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<ScriptedVideo> video = std::make_shared<ScriptedVideo>();
    std::shared_ptr<Game::BonusPopupSettings> bonusSettings = std::make_shared<Game::BonusPopupSettings>();
    std::shared_ptr<Game::RateUsSettings> rateUs = std::make_shared<Game::RateUsSettings>();
    std::shared_ptr<Corvane::Popups::IPopupsManager> popups;
    std::vector<std::string> heard;
};

} // namespace PromptTests
