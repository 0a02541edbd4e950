/*
 * Gives each popup test its own canvas, context, views and model, and lets it show a controller
 * without a popups manager. A test passes its controller to Add, which starts the context when
 * needed, then calls Show; what the popup sends comes back through the recorder into one list of
 * strings. The test and the controller share the model, video and answers, so a change on one side
 * is seen on the other. Time moves just when a test runs frames.
 */
#pragma once

// A bare context with the level popups built from the game's content, a scripted video
// service and a recorder of the events the popups send.
#include "engine/app/Runtime.h"
#include "engine/reflect/AnyRef.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/popups/BasePopupController.h"
#include "game/content/popups/PopupsContent.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/localization/LocalizationService.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"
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

namespace PopupTests {

using Context = TestSupport::BareContext;

// Hears what the popups send; each entry is the event's name and the gems balance then.
class Recorder : public Corvane::Essence::Controller {
public:
    // The list is held by raw pointer and must outlive the listeners; the model is shared and read
    // when an event comes, not here.
    Recorder(std::vector<std::string>* heard, std::shared_ptr<Game::GameModel> model) {
        using namespace Game::Events;
        // The name is kept as a bare pointer, which works because the calls below pass string
        // literals.
        const auto add = [this, heard, model](const Corvane::Essence::CorvaneEvent<>& event, const char* name) {
            AddListener(event, Corvane::Signals::Callback<>([heard, model, name] {
                // With 20 gems at that moment Next becomes "Next@20", so a test can tell a payout
                // before the event from one after it.
                heard->push_back(std::string(name) + "@" + std::to_string(model->GemsBalance));
            }));
        };
        add(LevelEvents::Next, "Next");
        add(LevelEvents::Revive, "Revive");
        add(LevelEvents::Restart, "Restart");
        add(GameEvents::WinPopupShown, "WinPopupShown");
        add(GameEvents::WinPopupHidden, "WinPopupHidden");
        add(GameEvents::CharacterPopupOpened, "CharacterPopupOpened");
        add(GameEvents::CharacterPopupClosed, "CharacterPopupClosed");
        // Counted apart from the list, since a count-up sends many ticks and the tests compare the
        // list exactly.
        AddListener(GameEvents::CounterTick, Corvane::Signals::Callback<>([this] { ++Ticks; }));
    }
    int Ticks = 0;
};

using ScriptedVideo = TestSupport::ScriptedVideo;

class PopupFixture : public ::testing::Test {
protected:
    PopupFixture() {
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        // A fixed step of 1/60 s lets the tests turn seconds into frames: 0.5 s is 30 frames.
        runtime.SetFrameDelta(1.0 / 60.0);
        canvas = Engine::GameObject::Create("Canvas");
        views = Game::PopupsContent::Build(canvas->GetTransform());
        context = Engine::GameObject::Create("context")->AddComponent<Context>();
        recorder = std::make_shared<Recorder>(&heard, model);
        // The recorder joins before any popup a test adds, so it also hears what the first showing
        // sends.
        context->Add(recorder);
    }

    // Adds the popup under the context and shows it with the data, as the manager would.
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> popup, const char* name) {
        context->Add(popup);
        // Just the first popup starts the context; a later one joins a context that is already
        // running.
        if (!context->IsInitialized()) context->Initialize();
        popup->SetType(name);
        return popup;
    }
    template <class T>
    void Show(T& popup, Engine::AnyRef data = nullptr) {
        // The data goes in before the showing, so the popup has it when it opens.
        popup.Request(std::move(data));
        popup.ShowPopup();
    }
    std::shared_ptr<Game::LocalizationService> Localization() {
        return std::make_shared<Game::LocalizationService>(nullptr, nullptr, nullptr);
    }

    // Declared ahead of the runtime and the model, so the folder is made before them and destroyed
    // after them.
    TestSupport::DataFolder dataDir{"critterhold_popups_" + TestSupport::CurrentTestName()};
    Engine::Runtime runtime;
    Engine::GameObject* canvas = nullptr;
    Game::PopupsContent::Views views;
    Context* context = nullptr;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::StandInPopupAnswers> answers = std::make_shared<Game::StandInPopupAnswers>();
    std::shared_ptr<ScriptedVideo> video = std::make_shared<ScriptedVideo>();
    std::vector<std::string> heard;
    std::shared_ptr<Recorder> recorder;
};

} // namespace PopupTests
