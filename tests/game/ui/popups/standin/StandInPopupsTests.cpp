#include "engine/app/Runtime.h"
#include "engine/reflect/AnyRef.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "framework/context/ContextBase.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/popups/standin/StandInPopups.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    Context() { _isAutoInitialize = false; }
    void Add(std::shared_ptr<Corvane::Essence::Controller> controller) { RootController().AddController(std::move(controller)); }

protected:
    void InstallBindings() override {}
};

class Outcomes : public Corvane::Essence::Controller {
public:
    explicit Outcomes(std::vector<std::string>* heard) {
        AddListener(LevelEvents::Next, Corvane::Signals::Callback<>([heard] { heard->push_back("Next"); }));
        AddListener(LevelEvents::Revive, Corvane::Signals::Callback<>([heard] { heard->push_back("Revive"); }));
        AddListener(LevelEvents::Restart, Corvane::Signals::Callback<>([heard] { heard->push_back("Restart"); }));
    }
};

// Answers with a given result on the next frame, and remembers the placements.
class ScriptedVideo : public IRewardedVideoService {
public:
    bool Result = true;
    std::vector<std::string> Placements;
    std::function<void(bool)> Pending;
    void ShowRewardedVideo(RewardedVideoTrigger trigger, std::function<void(bool)> callback) override {
        ShowRewardedVideo(ToString(trigger), std::move(callback));
    }
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) override {
        Placements.push_back(placement);
        Pending = std::move(callback);
    }
    bool IsVideoReady() const override { return true; }
    void Finish() {
        auto callback = std::move(Pending);
        if (callback) callback(Result);
    }
};

class StandInPopupsTest : public ::testing::Test {
protected:
    StandInPopupsTest() {
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_standin_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        win = &StandInPopupView::Build<WinStandInPopupView>("WinPopup", canvas->GetTransform());
        revive = &StandInPopupView::Build<ReviveStandInPopupView>("RevivePopup", canvas->GetTransform());
        fail = &StandInPopupView::Build<FailStandInPopupView>("FailPopup", canvas->GetTransform());
        upgrade = &StandInPopupView::Build<MonstersUpgradeStandInPopupView>("UpgradePopup", canvas->GetTransform());
        context = Engine::GameObject::Create("context")->AddComponent<Context>();
        context->Add(std::make_shared<Outcomes>(&heard));
    }
    ~StandInPopupsTest() override { std::filesystem::remove_all(dataDir); }

    template <class T>
    std::shared_ptr<T> Open(std::shared_ptr<T> popup, const char* name, Engine::AnyRef data = nullptr) {
        context->Add(popup);
        if (!context->IsInitialized()) context->Initialize();
        popup->SetType(name);
        popup->Request(std::move(data));
        popup->ShowPopup();
        return popup;
    }
    static void Click(StandInPopupView& view, bool accept) {
        Engine::Button* button = accept ? view._acceptButton.Get() : view._declineButton.Get();
        button->OnClick.Invoke();
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    Context* context = nullptr;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<StandInPopupAnswers> answers = std::make_shared<StandInPopupAnswers>();
    std::shared_ptr<ScriptedVideo> video = std::make_shared<ScriptedVideo>();
    WinStandInPopupView* win = nullptr;
    ReviveStandInPopupView* revive = nullptr;
    FailStandInPopupView* fail = nullptr;
    MonstersUpgradeStandInPopupView* upgrade = nullptr;
    std::vector<std::string> heard;
};

TEST_F(StandInPopupsTest, ClaimingTheWinPaysTheRewardAndMovesOnOnce) {
    auto popup = Open(std::make_shared<WinStandInPopupController>(*win, model, answers), "Win",
                      Engine::AnyRef::Box(WinPopupData(2, LevelType::Regular, 1.0f, 45, false)));
    EXPECT_TRUE(win->GetGameObject().ActiveSelf());
    EXPECT_NE(win->Caption().find("+45"), std::string::npos);
    runtime.RunFrames(3);
    EXPECT_TRUE(heard.empty()); // waits for its button
    Click(*win, true);
    Click(*win, true);
    EXPECT_EQ(model->GemsBalance, 45);
    EXPECT_EQ(heard, std::vector<std::string>{"Next"});
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_FALSE(win->GetGameObject().ActiveSelf());
}

TEST_F(StandInPopupsTest, TheReviveAsksForTheVideoOfTheFailureAndRevivesOrRestarts) {
    struct Case {
        LevelState State;
        bool Watched;
        const char* Placement;
        const char* Outcome;
    };
    for (const Case& c : {Case{LevelState::FailedOnTrack, true, "ReviveOnTrack", "Revive"},
                          Case{LevelState::FailedInBattle, true, "ReviveInBattle", "Revive"},
                          Case{LevelState::FailedOnTrack, false, "ReviveOnTrack", "Restart"}}) {
        heard.clear();
        video->Placements.clear();
        video->Result = c.Watched;
        model->LevelState = c.State;
        auto popup = Open(std::make_shared<ReviveStandInPopupController>(*revive, model, video, answers), "Revive");
        Click(*revive, true);
        Click(*revive, false); // ignored while the video plays
        EXPECT_TRUE(heard.empty());
        video->Finish();
        EXPECT_EQ(video->Placements, std::vector<std::string>{c.Placement});
        EXPECT_EQ(heard, std::vector<std::string>{c.Outcome});
        EXPECT_FALSE(popup->IsPopupShown());
        popup->RemoveFromParentController(true);
    }
}

TEST_F(StandInPopupsTest, DecliningTheReviveOrTappingTheFailRestarts) {
    auto reviving = Open(std::make_shared<ReviveStandInPopupController>(*revive, model, video, answers), "Revive");
    Click(*revive, false);
    auto failing = Open(std::make_shared<FailStandInPopupController>(*fail, answers), "Fail");
    Click(*fail, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"Restart", "Restart"}));
    EXPECT_TRUE(video->Placements.empty());
}

TEST_F(StandInPopupsTest, AnswersComeOneFrameAfterTheShowAndTheUpgradeClosesByItself) {
    answers->Answerer = [](const std::string& popup) { return popup == "Revive" ? StandInAnswer::Decline : StandInAnswer::Accept; };
    auto failing = Open(std::make_shared<FailStandInPopupController>(*fail, answers), "Fail");
    auto reviving = Open(std::make_shared<ReviveStandInPopupController>(*revive, model, video, answers), "Revive");
    auto upgrading = Open(std::make_shared<MonstersUpgradeStandInPopupController>(*upgrade), "MonstersUpgrade");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(upgrading->IsPopupShown());
    runtime.RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"Restart", "Restart"}));
    EXPECT_FALSE(failing->IsPopupShown());
    EXPECT_FALSE(reviving->IsPopupShown());
    EXPECT_FALSE(upgrading->IsPopupShown());
}

} // namespace
