/*
 * Checks a line-based script language that drives the UI, first as text turned into commands, then
 * as a run against a live canvas. The parse tests call the parser alone and look at the command
 * fields or at the message of the exception. The runner tests share a fixture holding the runtime,
 * a log capture and one string of clicks: a test starts a script, steps frames, changes the scene
 * between them, then reads clicks and log. The frame delta is fixed at 1/60 s, so seconds in a
 * script translate to frames, 0.5 s being 30.
 */
#include "game/devtools/uiscript/UiScript.h"
#include "game/devtools/uiscript/UiScriptRunner.h"

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/kit/SimpleButton.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

using namespace Game;
using UiScript::Command;

namespace {

TEST(UiScriptParse, ReadsEveryCommandWithItsLine) {
    const UiScript::Script script = UiScript::Parse(
        "# a comment\n\nwait Win 2.5\nwait Settings Button\ntap Gallery Camera\ntype Hello world\r\n"
        "when Revive tap ReviveNoThanks\nscreenshot out/shot.png\nquit\n",
        "s.ui");
    // An ASSERT rather than an EXPECT, because the checks below index up to 6 and would read past
    // the end of a shorter list.
    ASSERT_EQ(script.Commands.size(), 7u);
    const Command& wait = script.Commands[0];
    EXPECT_EQ(wait.Type, Command::Kind::Wait);
    EXPECT_EQ(wait.Target, "Win");
    EXPECT_DOUBLE_EQ(wait.Seconds, 2.5);
    EXPECT_EQ(wait.Line, 3);
    // Names may hold blanks; without a number at the end the wait takes the default.
    EXPECT_EQ(script.Commands[1].Target, "Settings Button");
    EXPECT_DOUBLE_EQ(script.Commands[1].Seconds, UiScript::DefaultWaitSeconds);
    EXPECT_EQ(script.Commands[2].Target, "Gallery Camera");
    EXPECT_EQ(script.Commands[3].Type, Command::Kind::Type);
    EXPECT_EQ(script.Commands[3].Target, "Hello world"); // the CR of the line end dropped
    EXPECT_EQ(script.Commands[4].Type, Command::Kind::When);
    EXPECT_EQ(script.Commands[4].Target, "Revive");
    EXPECT_EQ(script.Commands[4].Object, "ReviveNoThanks");
    EXPECT_EQ(script.Commands[5].Target, "out/shot.png");
    EXPECT_EQ(script.Commands[6].Type, Command::Kind::Quit);
    EXPECT_EQ(script.Commands[6].Line, 9);
}

TEST(UiScriptParse, ReadsAReportOfAnElementAndRefusesOneWithoutIt) {
    const UiScript::Script script = UiScript::Parse("report LimitedOffer\n", "s.ui");
    ASSERT_EQ(script.Commands.size(), 1u);
    EXPECT_EQ(script.Commands[0].Type, Command::Kind::Report);
    EXPECT_EQ(script.Commands[0].Target, "LimitedOffer");
    EXPECT_THROW(UiScript::Parse("report\n", "s.ui"), std::invalid_argument);
}

// The text to look for may hold brackets and blanks; just a number at the end is split off as the
// seconds. "[Level] Started 30" gives the target "[Level] Started" and 30 s, while "[Level]
// ArenaReached" ends in no number and stays whole.
TEST(UiScriptParse, ReadsLogWaitsAndSleeps) {
    const UiScript::Script script = UiScript::Parse("logged [Level] Started 30\nlogged [Level] ArenaReached\nsleep 0.5\n", "s.ui");
    ASSERT_EQ(script.Commands.size(), 3u);
    EXPECT_EQ(script.Commands[0].Type, Command::Kind::Logged);
    EXPECT_EQ(script.Commands[0].Target, "[Level] Started");
    EXPECT_DOUBLE_EQ(script.Commands[0].Seconds, 30.0);
    EXPECT_EQ(script.Commands[1].Target, "[Level] ArenaReached");
    EXPECT_DOUBLE_EQ(script.Commands[1].Seconds, UiScript::DefaultWaitSeconds);
    EXPECT_EQ(script.Commands[2].Type, Command::Kind::Sleep);
    EXPECT_DOUBLE_EQ(script.Commands[2].Seconds, 0.5);
}

// Each case pairs a script with the start of the message it must raise, so some expected messages
// stop early and leave the rest of the wording free.
TEST(UiScriptParse, RefusesAMalformedLineWithTheFileAndTheLine) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    for (const Case& c : {Case{"wait A\ntapp B\n", "t.ui:2: unknown command 'tapp'"},
                          Case{"wait\n", "t.ui:1: wait needs a popup or an object"},
                          Case{"\n\nwait Win 0\n", "t.ui:3: wait 'Win 0': the seconds must be above 0"},
                          Case{"wait Win -1\n", "t.ui:1: wait 'Win -1': the seconds"},
                          Case{"wait Win 5000\n", "t.ui:1: wait 'Win 5000': the seconds"},
                          Case{"tap\n", "t.ui:1: tap needs an object"},
                          Case{"type   \n", "t.ui:1: type needs a text"},
                          Case{"when Win\n", "t.ui:1: expected 'when <popup> tap <object>'"},
                          Case{"when tap X\n", "t.ui:1: expected 'when <popup> tap <object>'"},
                          Case{"when Win tap \n", "t.ui:1: expected 'when <popup> tap <object>'"},
                          Case{"screenshot\n", "t.ui:1: screenshot needs a file"},
                          Case{"quit now\n", "t.ui:1: quit takes nothing after it"},
                          Case{"logged\n", "t.ui:1: logged needs a text of the log"},
                          Case{"logged Started 0\n", "t.ui:1: logged 'Started 0': the seconds must be above 0"},
                          Case{"sleep soon\n", "t.ui:1: sleep 'soon': expected seconds above 0"},
                          Case{"sleep 0\n", "t.ui:1: sleep '0': expected seconds above 0"},
                          Case{"\x01\x02zz\n", "t.ui:1: unknown command '??zz'"}}) {
        // Adds the script text to a failure's output, since all the cases share the same checks
        // below.
        SCOPED_TRACE(c.Text);
        try {
            UiScript::Parse(c.Text, "t.ui");
            // Reached only when Parse returns, which means a malformed line got through without an
            // exception.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // With a start position of 0, rfind can match only at the very beginning, so a result
            // of 0 means the message starts with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
}

// Loading reports a missing file with the same exception type as a malformed line, but with the
// path and no line number in front. What follows the colon is left unchecked.
TEST(UiScriptLoad, AMissingFileIsRefusedWithItsName) {
    try {
        UiScript::Load("/nonexistent/script.ui");
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()).rfind("/nonexistent/script.ui: ", 0), 0u) << e.what();
    }
}

// A canvas with a button under a popup-like panel; the script taps them through the input.
class UiScriptRunnerTest : public ::testing::Test {
protected:
    // Both buttons are 200 wide. PlayButton spans -300 to -100 from the canvas centre, the popup 0
    // to 400 and ClaimButton 100 to 300, so the shown popup does not cover PlayButton and a tap on
    // either centre has one button under it.
    UiScriptRunnerTest() {
        Engine::Screen::SetSize(540, 960);
        runtime.SetFrameDelta(1.0 / 60.0);
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        button = AddButton(canvas->GetTransform(), "PlayButton", {-200.0f, 0.0f});
        popup = Engine::GameObject::Create("WinPopup", &canvas->GetTransform());
        auto& rect = Engine::RectTransform::Of(*popup);
        rect.SetAnchors(Engine::Vector2(0.5f), Engine::Vector2(0.5f));
        rect.SetSizeDelta({400.0f, 400.0f});
        rect.SetAnchoredPosition({200.0f, 0.0f});
        claim = AddButton(popup->GetTransform(), "ClaimButton", {0.0f, 0.0f});
        // The popup starts hidden, so a test decides in which frame it shows; the rules and waits
        // for "Win" depend on that moment.
        popup->SetActive(false);
        Engine::UiSystem::Current().SetInputSource(nullptr);
    }
    SimpleButton* AddButton(Engine::Transform& parent, const char* name, Engine::Vector2 position) {
        Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
        auto* image = object->AddComponent<Engine::Image>();
        auto& rect = image->GetRectTransform();
        rect.SetAnchors(Engine::Vector2(0.5f), Engine::Vector2(0.5f));
        rect.SetSizeDelta({200.0f, 120.0f});
        rect.SetAnchoredPosition(position);
        auto* made = object->AddComponent<SimpleButton>();
        made->_enableAnimation = false;
        // Names are appended without a separator, so the string gives both the number and the
        // order of clicks. The lambda keeps the bare pointer, so name must outlive the button; the
        // string literals passed here do.
        made->Clicked().AddListener(Corvane::Signals::Callback<>([this, name] { clicks += name; }));
        return made;
    }
    // The script is named t.ui, which is why the expected log lines begin with "t.ui:" and the
    // line number.
    UiScriptRunner& Play(const char* text) { return UiScriptRunner::Play(UiScript::Parse(text, "t.ui")); }
    // The frame count is a cap, not a promise: the loop also returns when the script is still
    // running, so callers check IsDone or the log afterwards. A runner that is already done gets
    // no further frame.
    void RunUntilDone(UiScriptRunner& runner, int frames) {
        for (int i = 0; i < frames && !runner.IsDone(); ++i) runtime.RunFrame();
    }

    // Members are built before the constructor body runs, so the runtime exists and the log is
    // being captured before the first object is created.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    SimpleButton* button = nullptr;
    SimpleButton* claim = nullptr;
    Engine::GameObject* popup = nullptr;
    std::string clicks;
};

TEST_F(UiScriptRunnerTest, TapsReachTheButtonUnderTheCentreAndWhenRulesAnswerEachShowing) {
    // The name "Win" finds the object WinPopup. The rule on the first line does not hold up the
    // script: PlayButton is tapped while the popup is still hidden.
    UiScriptRunner& runner = Play("when Win tap ClaimButton\ntap PlayButton\nwait Win 1\nwait Nothing 0.2\n");
    runtime.RunFrames(5);
    EXPECT_EQ(clicks, "PlayButton");
    popup->SetActive(true); // the popup shows: the rule taps its button
    runtime.RunFrames(4);
    EXPECT_EQ(clicks, "PlayButtonClaimButton");
    runtime.RunFrames(4);
    EXPECT_EQ(clicks, "PlayButtonClaimButton"); // once per showing
    // Hiding the popup for two frames lets the runner see it gone, so the next showing counts as a
    // new one and is answered again.
    popup->SetActive(false);
    runtime.RunFrames(2);
    popup->SetActive(true);
    runtime.RunFrames(4);
    EXPECT_EQ(clicks, "PlayButtonClaimButtonClaimButton");
    // The last wait times out: an error naming the line, and the run quits.
    RunUntilDone(runner, 60);
    EXPECT_TRUE(runner.IsDone());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[UiScript] t.ui:4: wait Nothing: not shown within 0.2 s"));
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

// A log wait goes on at the first line holding the text after the script started; a line it
// matched does not count for the next one. A sleep holds the script for its seconds.
TEST_F(UiScriptRunnerTest, LogWaitsMatchEachLineOnceAndSleepsHoldTheScript) {
    // Written before Play, so it must not satisfy the first log wait; the empty clicks after ten
    // frames show that it did not.
    Engine::Log::Info("[Level] Started before the script");
    UiScriptRunner& runner = Play("logged [Level] Started 2\nsleep 0.5\ntap PlayButton\nlogged [Level] Started 0.3\n");
    runtime.RunFrames(10);
    EXPECT_EQ(clicks, "");
    Engine::Log::Info("[Level] Started");
    // The sleep lasts 30 frames. After 25 the tap must still be held back; the 10 below bring the
    // total to 35, past its end.
    runtime.RunFrames(25); // within the sleep
    EXPECT_EQ(clicks, "");
    runtime.RunFrames(10);
    EXPECT_EQ(clicks, "PlayButton");
    // The last wait allows 0.3 s, or 18 frames. The only matching line since the start was used by
    // the first wait, so this one must time out, well inside the cap of 60.
    RunUntilDone(runner, 60);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[UiScript] t.ui:4: logged [Level] Started: not in the log within 0.3 s"));
}

TEST_F(UiScriptRunnerTest, ATapOnAnObjectNotOnTheScreenIsAnError) {
    UiScriptRunner& runner = Play("tap ClaimButton\nquit\n");
    // ClaimButton exists but its popup is hidden. Ten frames are far less than the 10 s a tap
    // allows a shown element, so the error must come without that wait.
    RunUntilDone(runner, 10);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[UiScript] t.ui:1: tap ClaimButton: no such object on the screen"));
    EXPECT_EQ(clicks, "");
}

// A popup fading in (its group takes no input yet) would let a tap fall through to what lies
// below: `tap` and the `when` rules wait until the element takes input.
TEST_F(UiScriptRunnerTest, TapsWaitUntilTheirElementTakesInput) {
    auto* group = popup->AddComponent<Engine::CanvasGroup>();
    group->Interactable = false;
    popup->SetActive(true);
    UiScriptRunner& runner = Play("tap ClaimButton\nwhen Win tap ClaimButton\nquit\n");
    // Half a second, far below the 10 s after which a tap gives up, so the script must still be
    // waiting here.
    runtime.RunFrames(30);
    EXPECT_EQ(clicks, "");
    group->Interactable = true;
    runtime.RunFrames(4);
    EXPECT_EQ(clicks, "ClaimButton");
    RunUntilDone(runner, 10);
    EXPECT_TRUE(runner.IsDone());

    // A rule waits the same way, for a group that lets raycasts through as for one not interactable.
    UiScriptRunner& rules = Play("when Win tap ClaimButton\nsleep 2\n");
    // The popup is still showing from the first half. It is hidden and shown again to give the new
    // rule a fresh showing, with Interactable already true, so that the raycast flag alone holds
    // the tap back.
    popup->SetActive(false);
    runtime.RunFrames(2);
    group->BlocksRaycasts = false;
    popup->SetActive(true);
    runtime.RunFrames(20);
    EXPECT_EQ(clicks, "ClaimButton");
    group->BlocksRaycasts = true;
    runtime.RunFrames(4);
    EXPECT_EQ(clicks, "ClaimButtonClaimButton");
    RunUntilDone(rules, 200);
}

// A rule and a tap line whose element takes input in the same frame tap one after the other:
// overlapping presses would make one click of two.
TEST_F(UiScriptRunnerTest, ARuleAndATapReadyInTheSameFrameTapInTurn) {
    auto* group = popup->AddComponent<Engine::CanvasGroup>();
    group->Interactable = false;
    popup->SetActive(true);
    UiScriptRunner& runner = Play("when Win tap ClaimButton\ntap ClaimButton\nquit\n");
    runtime.RunFrames(5);
    EXPECT_EQ(clicks, "");
    group->Interactable = true;
    RunUntilDone(runner, 30);
    // Both taps hit the same button, so the string proves two separate clicks but not which of the
    // two came first.
    EXPECT_EQ(clicks, "ClaimButtonClaimButton");
}

TEST_F(UiScriptRunnerTest, ATapOnAnElementThatNeverTakesInputIsAnErrorAfterTheUsualTimeOut) {
    popup->AddComponent<Engine::CanvasGroup>()->Interactable = false;
    popup->SetActive(true);
    UiScriptRunner& runner = Play("tap ClaimButton\nquit\n");
    // 540 frames are 9 s, one second short of the time-out, so the runner must not be done. Up to
    // 120 more reach 11 s, which is past it.
    runtime.RunFrames(60 * 9);
    EXPECT_FALSE(runner.IsDone());
    RunUntilDone(runner, 120);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[UiScript] t.ui:1: tap ClaimButton: does not take input within 10 s"));
    EXPECT_EQ(clicks, "");
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

// A report names where the popup, each image below it and each label's text stand on the screen,
// and the characters of a label no font has; an element not on the screen is an error.
TEST_F(UiScriptRunnerTest, AReportLogsTheBoxesOfAPopupAndItsLabels) {
    Engine::GameObject* title = Engine::GameObject::Create("Title", &popup->GetTransform());
    auto* label = title->AddComponent<Engine::Label>();
    label->GetRectTransform().SetAnchors(Engine::Vector2(0.5f), Engine::Vector2(0.5f));
    label->GetRectTransform().SetSizeDelta({360.0f, 60.0f});
    label->GetRectTransform().SetAnchoredPosition({0.0f, 150.0f});
    label->SetText("Win");
    popup->SetActive(true);
    UiScriptRunner& runner = Play("report Win\nreport Nothing\n");
    RunUntilDone(runner, 20);
    struct Box {
        float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        // Stays -1 when a line ends before the count, so the 0 expected for the title must have
        // been read from the log.
        int Missing = -1;
        bool Found = false;
    };
    // Reads the four edges, a word and a count from the text behind the prefix. The loop does not
    // stop at a match, so the last matching message wins. The blank that ends each prefix keeps a
    // longer name from matching.
    auto find = [&](const std::string& prefix) {
        Box box;
        for (const std::string& message : log.Messages()) {
            const size_t at = message.find(prefix);
            if (at == std::string::npos) continue;
            std::istringstream in(message.substr(at + prefix.size()));
            std::string word;
            in >> box.X0 >> box.Y0 >> box.X1 >> box.Y1 >> word >> box.Missing;
            box.Found = true;
        }
        return box;
    };
    const Box panel = find("t.ui:1: box WinPopup ");
    // Hides the fixture's button pointer of the same name for the rest of this test.
    const Box claim = find("t.ui:1: box ClaimButton ");
    const Box text = find("t.ui:1: label Title ");
    // Boxes that were not found hold zeros, and zeros would pass the width and centre checks
    // below.
    ASSERT_TRUE(panel.Found && claim.Found && text.Found);
    // The claim is half the panel's width, centred in it; the text sits in the panel's upper part.
    EXPECT_NEAR((claim.X1 - claim.X0) * 2.0f, panel.X1 - panel.X0, 1.0f);
    // The sum of two edges is twice the centre, so equal sums mean the same centre.
    EXPECT_NEAR(claim.X0 + claim.X1, panel.X0 + panel.X1, 1.0f);
    EXPECT_GT(text.X1 - text.X0, 1.0f);
    // Y grows upwards here: the label is set 150 above the centre of a panel 400 high, so its box
    // runs from 120 to 180 above that centre, below the top edge at 200.
    EXPECT_GT(text.Y0, (panel.Y0 + panel.Y1) * 0.5f);
    EXPECT_LT(text.Y1, panel.Y1);
    EXPECT_EQ(text.Missing, 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[UiScript] t.ui:2: report Nothing: no such object on the screen"));
}

// A screenshot that cannot be drawn is only a warning, unlike a failed tap or wait, which logs an
// error. The click on PlayButton proves that the next line still ran.
TEST_F(UiScriptRunnerTest, HeadlessScreenshotsWarnAndTheScriptGoesOn) {
    UiScriptRunner& runner = Play("screenshot shot.png\ntap PlayButton\nquit\n");
    RunUntilDone(runner, 20);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "draws no picture"));
    EXPECT_EQ(clicks, "PlayButton");
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[UiScript] t.ui:3: quit"));
}

} // namespace
