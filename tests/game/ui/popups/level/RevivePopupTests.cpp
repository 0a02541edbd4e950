/*
 * Shows the revive popup for different kinds of lost level and follows the two ways out: a
 * rewarded video, which revives if watched to the end, and the cancel button, which restarts. The
 * model's level state and type are set before a showing, since they decide the label and the video
 * placement. The scripted video leaves its request open until the test finishes it, so the steps
 * before and after can be checked apart.
 */
#include "game/ui/popups/level/RevivePopup.h"

#include "engine/scene/GameObject.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/TextButton.h"
#include "tests/game/ui/popups/level/PopupTestSupport.h"

using namespace Game;
using namespace PopupTests;

namespace {

class RevivePopupTest : public PopupFixture {
protected:
    RevivePopupTest() { popup = Add(std::make_shared<RevivePopupController>(*views.Revive, model, video, answers), "Revive"); }
    CtaButton& ReviveButton() { return *views.Revive->_buttonRevive.Get(); }

    std::shared_ptr<RevivePopupController> popup;
};

TEST_F(RevivePopupTest, TheLabelAndTheTriggerFollowWhereTheLevelWasLost) {
    struct Case {
        LevelState State;
        LevelType Type;
        const char* Label;
        const char* Placement;
    };
    // The label depends on both fields, the placement on the state alone. A boss level lost on the
    // track still reads REVIVE, while in battle the boss type gives KILL BOSS! and the others BEAT
    // THEM!.
    const Case cases[] = {
        {LevelState::FailedOnTrack, LevelType::Regular, "REVIVE", "ReviveOnTrack"},
        {LevelState::FailedOnTrack, LevelType::Boss, "REVIVE", "ReviveOnTrack"},
        {LevelState::FailedInBattle, LevelType::Boss, "KILL BOSS!", "ReviveInBattle"},
        {LevelState::FailedInBattle, LevelType::Regular, "BEAT THEM!", "ReviveInBattle"},
        {LevelState::FailedInBattle, LevelType::Gym, "BEAT THEM!", "ReviveInBattle"},
    };
    for (const Case& c : cases) {
        model->LevelState = c.State;
        model->LevelType = c.Type;
        // The check below compares the whole list, so the request of the previous turn has to go.
        video->Placements.clear();
        Show(*popup);
        runtime.RunFrame();
        EXPECT_EQ(ReviveButton().Text(), c.Label) << c.Label;
        EXPECT_TRUE(ReviveButton().IsAdsEnabled());
        ReviveButton().Clicked().Invoke();
        EXPECT_EQ(video->Placements, (std::vector<std::string>{c.Placement})) << c.Label;
        // Answers the open request with "not watched"; the popup is then hidden by hand so that
        // the next turn starts from a hidden one.
        video->Finish(false);
        popup->HidePopup();
    }
    // Videos that were not watched revive nothing.
    EXPECT_TRUE(heard.empty());
}

TEST_F(RevivePopupTest, AWatchedVideoRevivesAndDecliningRestarts) {
    model->LevelState = LevelState::FailedOnTrack;
    Show(*popup);
    runtime.RunFrame();
    ReviveButton().Clicked().Invoke();
    video->Finish(true);
    // No frame runs between the finish and this check, so the hide has to be immediate.
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_FALSE(views.Revive->GetGameObject().ActiveSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"Revive@0"}));

    Show(*popup);
    runtime.RunFrame();
    views.Revive->_buttonCancel.Get()->Clicked().Invoke();
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_EQ(heard, (std::vector<std::string>{"Revive@0", "Restart@0"}));
}

TEST_F(RevivePopupTest, OnceTheOfferHasRunOutTheReviveButtonNoLongerReacts) {
    Show(*popup);
    runtime.RunFrame();
    EXPECT_TRUE(ReviveButton().IsEnabled());
    // Read from the animator, so the test follows the content's own length; a zero would make the
    // wait below meaningless, hence the assert.
    const float offer = views.Revive->_animator.Get()->GetDuration();
    ASSERT_GT(offer, 0.0f);
    // Seconds times 60, truncated, with 5 frames on top for the lost fraction: 4.99 s would give
    // 299 + 5 = 304 frames.
    runtime.RunFrames(static_cast<int>(offer * 60.0f) + 5);
    EXPECT_FALSE(ReviveButton().IsEnabled());
    EXPECT_TRUE(popup->IsPopupShown());
    // A disabled kit button takes no press; declining is the way on.
    views.Revive->_buttonCancel.Get()->Clicked().Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"Restart@0"}));
    // A new showing offers again.
    Show(*popup);
    // No frame has run since the show, so the showing itself must enable the button.
    EXPECT_TRUE(ReviveButton().IsEnabled());
}

TEST_F(RevivePopupTest, TheAnswersTapOneFrameAfterTheShow) {
    answers->Answerer = [](const std::string&) { return StandInAnswer::Decline; };
    Show(*popup);
    EXPECT_TRUE(heard.empty());
    runtime.RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"Restart@0"}));
    answers->AcceptAll();
    Show(*popup);
    runtime.RunFrame();
    // This test leaves the level state alone, so the placement is the one for the model's default
    // state.
    EXPECT_EQ(video->Placements, (std::vector<std::string>{"ReviveOnTrack"}));
    video->Finish(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"Restart@0", "Revive@0"}));
}

} // namespace
