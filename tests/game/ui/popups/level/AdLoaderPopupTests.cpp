/*
 * Shows the ad loader popup against a scripted video service whose readiness the tests flip by
 * hand. While no video is ready the popup waits; once one is, it asks for the placement and hides,
 * and a cancel hides it with a false report instead. The callback travels inside the popup's data,
 * and each report lands in one list, so a second report would show.
 */
#include "game/ui/popups/level/AdLoaderPopup.h"

#include "engine/scene/GameObject.h"
#include "game/ui/kit/TextButton.h"
#include "tests/game/ui/popups/level/PopupTestSupport.h"

using namespace Game;
using namespace PopupTests;

namespace {

class AdLoaderPopupTest : public PopupFixture {
protected:
    AdLoaderPopupTest() { popup = Add(std::make_shared<AdLoaderPopupController>(*views.AdLoader, video, answers), "AdLoader"); }
    void Open(std::function<void(bool)> onSuccess) {
        // The callback is moved into the boxed data, so the parameter is spent after this line.
        Show(*popup, Engine::AnyRef::Box(AdLoaderPopupData(RewardedVideoTrigger::ReviveOnTrack, std::move(onSuccess))));
    }
    std::shared_ptr<AdLoaderPopupController> popup;
    std::vector<bool> results;
    std::function<void(bool)> Record() {
        // The lambda keeps a pointer to the fixture, so it must not be called after the test has
        // ended.
        return [this](bool result) { results.push_back(result); };
    }
};

TEST_F(AdLoaderPopupTest, WaitsWithoutATimeOutUntilAVideoIsReadyThenAsksForItAndHides) {
    video->IsReady = false;
    Open(Record());
    EXPECT_TRUE(views.AdLoader->GetGameObject().ActiveSelf());
    // 600 frames at 1/60 s are ten seconds of game time.
    runtime.RunFrames(600);
    EXPECT_TRUE(popup->IsPopupShown());
    EXPECT_TRUE(video->Placements.empty());
    video->IsReady = true;
    runtime.RunFrame();
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_EQ(video->Placements, (std::vector<std::string>{"ReviveOnTrack"}));
    // The caller's callback goes with the request.
    video->Finish(true);
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(AdLoaderPopupTest, ACancelHidesAndReportsFalseOnce) {
    video->IsReady = false;
    Open(Record());
    runtime.RunFrames(5);
    views.AdLoader->_cancelButton.Get()->Clicked().Invoke();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // The report came with the press, before any frame ran; these frames let the hide finish.
    runtime.RunFrames(30);
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_FALSE(views.AdLoader->GetGameObject().ActiveSelf());
    // The loading stopped with the cancel: a video ready now is not asked for.
    video->IsReady = true;
    runtime.RunFrames(5);
    EXPECT_TRUE(video->Placements.empty());
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(AdLoaderPopupTest, WithoutACallbackACancelOnlyHidesAndADeclineAnswerCancels) {
    video->IsReady = false;
    Open(nullptr);
    views.AdLoader->_cancelButton.Get()->Clicked().Invoke();
    runtime.RunFrames(30);
    EXPECT_FALSE(popup->IsPopupShown());

    answers->Answerer = [](const std::string&) { return StandInAnswer::Decline; };
    Open(Record());
    runtime.RunFrame();
    // The first showing had no callback, so this single false comes from the second one.
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

} // namespace
