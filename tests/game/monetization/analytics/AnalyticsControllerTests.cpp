/*
 * Tests which analytics records the game's events and model changes turn into. Start runs an
 * AnalyticsController in a context; a test then dispatches events or changes the model and
 * compares the text lines read back from the recording sink. Completions depend on a mark kept in
 * PlayerPrefs: a level at or below it can be started again but is not reported as completed again,
 * even by a controller created later.
 */
#include "AnalyticsTestSupport.h"

#include "engine/app/Application.h"
#include "framework/popups/PopupsEvents.h"
#include "game/monetization/analytics/AnalyticsController.h"

#include "game/features/skinshop/SkinShopEvents.h"
#include "game/shell/events/CharactersEvents.h"
#include "game/shell/settings/monsters/CharacterSkinData.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/features/WordsEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Game;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

using Lines = std::vector<std::string>;

// Fixture is a base class, so its prefs folder, clock, runtime and sink are ready before the
// members below are built and are torn down after them.
class AnalyticsControllerTest : public ::testing::Test, protected AnalyticsTest::Fixture {
protected:
    // Kept out of the constructor so that a test can first prepare the stored mark, the sink, the
    // level or the editor flag. Starting already sends one design record, Main_menu_reached.
    void Start() {
        controller = std::make_shared<AnalyticsController>(model);
        context = MakeContext();
        context->Run({controller});
    }
    // The extra field is present even when it is empty, so lines without a fail reason end in a
    // space: "progression Start 001 ".
    Lines Progression() const { return Sent("progression", {"level", "extra"}); }

    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<AnalyticsController> controller;
    AnalyticsTest::Context* context = nullptr;
};

TEST_F(AnalyticsControllerTest, AFailedThenCompletedFirstLevelAndALaterReplay) {
    Start();
    EXPECT_EQ(Sent("design"), (Lines{"design Main_menu_reached"}));
    context->DispatchEvent(LevelEvents::Started);
    context->DispatchEvent(LevelEvents::Failed, FailType::Saw);
    context->DispatchEvent(LevelEvents::Started);
    context->DispatchEvent(LevelEvents::Completed);
    EXPECT_EQ(Progression(), (Lines{"progression Start 001 ", "progression Fail 001 Saw", "progression Start 001 ",
                                    "progression Complete 001 "}));
    // The mark is the level's index from zero: the first level is reported as 001 and leaves 0
    // here.
    EXPECT_EQ(controller->LastCompletedLevel(), 0);

    // A completion at or below the stored mark (the player state reset, a replayed level) is
    // started again but never completed twice, also by a controller of a later run.
    Sink->Records.clear();
    context->DispatchEvent(LevelEvents::Completed);
    // Together with Dispose this plays a restart: the second controller must get its mark from the
    // prefs, not from the first controller.
    Engine::PlayerPrefs::Reload();
    controller->Dispose();
    auto later = std::make_shared<AnalyticsController>(model);
    AnalyticsTest::Context* laterContext = MakeContext();
    laterContext->Run({later});
    EXPECT_EQ(later->LastCompletedLevel(), 0);
    Sink->Records.clear();
    laterContext->DispatchEvent(LevelEvents::Started);
    laterContext->DispatchEvent(LevelEvents::Completed);
    // Level 0 is not above the mark of 0, so the start is reported and the completion is not.
    EXPECT_EQ(Progression(), (Lines{"progression Start 001 "}));
}

// The mark is on disk before the completion is reported: a crash right after the report cannot
// send it again at the next start.
class MarkOnDiskSink : public Zentrio::IAnalyticsSink {
public:
    explicit MarkOnDiskSink(std::filesystem::path file) : _file(std::move(file)) {}
    // Runs inside the controller's report, so the file read here shows what was on disk at that
    // very moment. Reading it after the dispatch would not prove the order.
    void Send(const Zentrio::AnalyticsRecord& record) override {
        if (record.Name != "Complete") return;
        std::ifstream in(_file);
        std::stringstream text;
        text << in.rdbuf();
        StoredWhenSent = Engine::ParseJson(text.str())["entries"]["CompleteEvent"].value("int", -100);
    }
    // Stays at -100 until a completion arrives, so the same field also shows that none was sent.
    // The reader falls back to the same number when the file holds no mark.
    int StoredWhenSent = -100;

private:
    std::filesystem::path _file;
};

TEST_F(AnalyticsControllerTest, TheCompletionMarkIsStoredAndFlushedBeforeTheReport) {
    Engine::PlayerPrefs::SetInt(AnalyticsController::LastCompletedLevelKey, 2);
    // Puts the mark of 2 on disk before the controller starts.
    Engine::PlayerPrefs::Save();
    auto sink = std::make_shared<MarkOnDiskSink>(Folder / Engine::PlayerPrefs::FileName);
    Zentrio::AnalyticsLog::Install(sink);
    model->SetDebugLevel(2);
    Start();
    context->DispatchEvent(LevelEvents::Completed);
    EXPECT_EQ(sink->StoredWhenSent, -100); // at the mark: nothing sent
    // One above the mark of 2, so this completion is reported, and the file must already hold 3
    // when it is.
    model->SetDebugLevel(3);
    context->DispatchEvent(LevelEvents::Completed);
    EXPECT_EQ(sink->StoredWhenSent, 3);
}

TEST_F(AnalyticsControllerTest, TheLevelTextIsTheNumberFromOneWithAtLeastThreeDigits) {
    // The number is the index plus one, padded to three digits at least: 8 gives "009", while 999
    // gives "1000" and is not cut.
    const std::vector<std::pair<int, std::string>> cases{{0, "001"}, {8, "009"}, {98, "099"}, {999, "1000"}, {1234, "1235"}};
    for (const auto& [level, text] : cases) EXPECT_EQ(AnalyticsController::LevelText(level), text) << level;
    model->SetDebugLevel(41);
    Start();
    context->DispatchEvent(LevelEvents::Started);
    EXPECT_EQ(Progression(), (Lines{"progression Start 042 "}));
}

TEST_F(AnalyticsControllerTest, DesignEventsOfVideosPopupsAndButtons) {
    Start();
    Sink->Records.clear();
    context->DispatchEvent(GameEvents::RewardedButtonShowed, std::string("ReviveOnTrack"));
    // Only the first six names lead to a record. The rest show that other popups are passed over,
    // that the match is case-sensitive ("skinshop") and that an empty name sends nothing.
    for (const char* popup : {"Missions", "Words", "Badges", "Monsters", "SkinShop", "Characters", "Settings", "Win",
                              "Revive", "Fail", "AdLoader", "skinshop", ""})
        context->DispatchEvent(Corvane::Popups::PopupsEvents::Show, std::string(popup));
    context->DispatchEvent(GameEvents::NoAdsClicked);
    context->DispatchEvent(Events::WordsEvents::SkinTaken);
    context->DispatchEvent(Events::SkinShopEvents::SkinChosen, std::string("TopHat"));
    context->DispatchEvent(Events::CharactersEvents::CharacterChosen, std::shared_ptr<CharacterSkinData>()); // nobody: nothing
    // No event is dispatched here: the controller has to hear the new name from the model itself.
    model->SetPlayerName("Rowan");
    EXPECT_EQ(Sent("design", {"value"}),
              (Lines{"design RVSuggested:ReviveOnTrack 0.0", "design Missions_opened 0.0", "design Words_opened 0.0",
                     "design Badges_opened 0.0", "design Monsters_opened 0.0", "design SkinShop_opened 0.0",
                     "design Characters_opened 0.0", "design No_ads_clicked 0.0", "design Words_reward_taken 0.0",
                     "design SkinChanged:TopHat 0.0", "design Player_name_changed 0.0"}));
}

TEST_F(AnalyticsControllerTest, GemsEarnedAndSpentAreResourceEventsWithTheirGroupAndChange) {
    Start();
    model->IncreaseGemsCount(GemsIncreasedData(50, Engine::Vector3(0.0f), GemsChangerGroupType::Core, "Win"));
    model->IncreaseGemsCount(GemsIncreasedData(5, Engine::Vector3(0.0f), GemsChangerGroupType::Meta, GemsChangerId::Words));
    model->DecreaseGemsCount(GemsDecreasedData(30, GemsChangerGroupType::Core, GemsChangerId::UpgradePower));
    // A spend the model refuses must leave no record, which is why four changes give three lines.
    model->DecreaseGemsCount(GemsDecreasedData(1000, GemsChangerGroupType::Core, GemsChangerId::UpgradePower)); // refused
    EXPECT_EQ(Sent("resource", {"currency", "amount", "itemType", "itemId"}),
              (Lines{"resource Source Gems 50 Core Win", "resource Source Gems 5 Meta Words",
                     "resource Sink Gems 30 Core UpgradePower"}));
    // Gone with its controller: nothing more is reported.
    controller->Dispose();
    // The model outlives the controller, so a listener left on it would still be called now and
    // raise the count to 4.
    model->IncreaseGemsCount(GemsIncreasedData(1, Engine::Vector3(0.0f), GemsChangerGroupType::Core, "Win"));
    EXPECT_EQ(Sent("resource").size(), 3u);
}

TEST_F(AnalyticsControllerTest, TheEditorSendsNoProgression) {
    Engine::Application::SetIsEditor(true);
    Start();
    context->DispatchEvent(LevelEvents::Started);
    context->DispatchEvent(LevelEvents::Completed);
    // The flag is static, so it is cleared before the test ends. The records checked below were
    // sent while it was set.
    Engine::Application::SetIsEditor(false);
    EXPECT_TRUE(Progression().empty());
    // Only progression is held back in the editor; design records still go out.
    EXPECT_EQ(Sent("design"), (Lines{"design Main_menu_reached"}));
}

} // namespace
