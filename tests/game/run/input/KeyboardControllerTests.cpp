/*
 * Drives the keyboard controller with queued key changes and checks three kinds of result: events
 * heard by the recorder, the engine's time scale, and messages in the log. Key state carries over
 * from frame to frame, so a key stays held until its release is queued, and several tests rely on
 * that. The screenshot test also swaps in a render backend that really writes files, because the
 * default one draws nothing.
 */
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "game/run/input/KeyboardController.h"
#include "tests/game/run/input/InputTestScene.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace InputTest;
using Engine::KeyCode;

namespace {

class KeyboardTest : public Fixture<KeyboardController> {
protected:
    KeyboardTest() : Fixture(true) {}
    // A key pressed in one frame and let go in the next: what the press frame sent.
    Log Tap(KeyCode key) {
        // Press and release get a frame each, so the key is up again when the call returns and the
        // next tap is a new press. The result joins both frames, with the press frame's events
        // first.
        Input().QueueKey(key, true);
        Log sent = Frame();
        Input().QueueKey(key, false);
        Log released = Frame();
        sent.insert(sent.end(), released.begin(), released.end());
        return sent;
    }
};

// Writes a small file for every capture, as a window's renderer would.
class WritingBackend : public Engine::RenderBackend {
public:
    std::string_view Name() const override { return "Writing"; }
    void Render(const Engine::RenderFrame&) override {}
    bool Capture(const std::string& path) override {
        // The temporary stream is closed at the end of this statement, so the file is already on
        // disk when true is returned.
        std::ofstream(path) << "png";
        return true;
    }
};

} // namespace

TEST_F(KeyboardTest, HeldKeysSteerEveryFrameAndTheFirstOfAPairWins) {
    Input().QueueKey(KeyCode::A, true);
    Input().QueueKey(KeyCode::D, true);
    EXPECT_EQ(Frame(), (Log{"left"})); // only A is taken that frame
    EXPECT_EQ(Frame(), (Log{"left"}));
    // D is still physically down here, but its press arrived in the same frame as A's and lost to
    // it, so letting A go does not make D take over.
    Input().QueueKey(KeyCode::A, false);
    EXPECT_EQ(Frame(), Log{}); // D's press was never taken
    Input().QueueKey(KeyCode::RightArrow, true);
    Input().QueueKey(KeyCode::UpArrow, true);
    EXPECT_EQ(Frame(), (Log{"right"})); // one press per frame
    // S is the one new press of this frame, while the right arrow is already held and keeps
    // steering, so both directions are sent.
    Input().QueueKey(KeyCode::S, true);
    EXPECT_EQ(Frame(), (Log{"right", "down"})); // up's press was not taken
    Input().QueueKey(KeyCode::W, true);
    EXPECT_EQ(Frame(), (Log{"right", "up"})); // up wins over down while both are held
}

TEST_F(KeyboardTest, AModifierBlocksEveryOtherKeyUntilItIsLetGo) {
    Input().QueueKey(KeyCode::LeftControl, true);
    // The modifier gets a frame of its own, so it is already held when R goes down.
    Frame();
    EXPECT_EQ(Tap(KeyCode::R), Log{});
    // A is not released again in this test, yet the taps below record no "left": a press made
    // under the modifier is not picked up later when the modifier goes up.
    Input().QueueKey(KeyCode::A, true);
    EXPECT_EQ(Frame(), Log{});
    Input().QueueKey(KeyCode::LeftControl, false);
    Frame();
    EXPECT_EQ(Tap(KeyCode::N), (Log{"next"}));
    Input().QueueKey(KeyCode::RightAlt, true);
    Frame();
    EXPECT_EQ(Tap(KeyCode::R), Log{});
    Input().QueueKey(KeyCode::RightAlt, false);
    Frame();
    EXPECT_EQ(Tap(KeyCode::R), (Log{"restart"}));
}

TEST_F(KeyboardTest, LevelShortcutsAndTheFirstKeyOfTheListWins) {
    EXPECT_EQ(Tap(KeyCode::F), (Log{"restart", "fast"}));
    // N is queued before R and still loses, so the winner follows the controller's own order of
    // keys and not the order of arrival.
    Input().QueueKey(KeyCode::N, true);
    Input().QueueKey(KeyCode::R, true);
    EXPECT_EQ(Frame(), (Log{"restart"}));
}

TEST_F(KeyboardTest, PauseRestoresTheSavedScaleAndTheBracketsStep) {
    struct Case {
        float Before;
        KeyCode Key;
        float After;
    };
    // The step is 0.2 with a floor at zero: 1.0 goes to 0.8, while 0.1 would go to -0.1 and stops
    // at 0. Going up, 3.0 still becomes 3.2.
    for (const Case& c : {Case{1.0f, KeyCode::LeftBracket, 0.8f}, Case{0.1f, KeyCode::LeftBracket, 0.0f},
                          Case{0.0f, KeyCode::LeftBracket, 0.0f}, Case{1.0f, KeyCode::RightBracket, 1.2f},
                          Case{3.0f, KeyCode::RightBracket, 3.2f}}) {
        Engine::Time::SetTimeScale(c.Before);
        Tap(c.Key);
        // A tolerance is needed because steps of 0.2 have no exact float form.
        EXPECT_NEAR(Engine::Time::TimeScale(), c.After, 1e-5f) << c.Before;
    }
    // A scale other than 1 shows that the second P brings back the saved value and not a fixed
    // default: 0.5, then 0, then 0.5.
    Engine::Time::SetTimeScale(0.5f);
    Tap(KeyCode::P);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Tap(KeyCode::P);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
}

TEST_F(KeyboardTest, PauseWithTimeAlreadyStoppedRestoresOne) {
    // No pause was made through the controller, so there is no earlier scale to return to; P then
    // starts time at 1 and does not leave the game stopped.
    Engine::Time::SetTimeScale(0.0f);
    Tap(KeyCode::P);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(KeyboardTest, TheBadgeUnlockNeedsATemplateAtTheIndex) {
    // The index asked for is the number unlocked before the press: the first tap looks up 0 and
    // the second looks up 1. The count goes up even when no template is found.
    Tap(KeyCode::B);
    EXPECT_EQ(context->Model->BadgesUnlocked, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No badge template at index 0"));
    Engine::GameObject* badge = Engine::GameObject::Create("Badge");
    // Answers for index 1 alone, which is the one the next tap asks for.
    controller->BadgeTemplateAt = [badge](int index) { return index == 1 ? badge : nullptr; };
    Tap(KeyCode::B);
    EXPECT_EQ(context->Model->BadgesUnlocked, 2);
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "No badge template at index 1"));
    // No popups manager in this context: said, not crashed.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No popups manager"));
    // Nothing is checked after these two taps; the test passes if both run to their end in this
    // bare context.
    Tap(KeyCode::C);
    Tap(KeyCode::U);
}

TEST_F(KeyboardTest, ScreenshotsAreNumberedAndReportedOnlyWhenWritten) {
    // The process id keeps test programs running at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("critterhold_keys_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    controller->ScreenshotFolder = folder;
    // Headless: nothing is drawn, so nothing is written, and that is an error with the reason.
    Tap(KeyCode::F5);
    const std::string first = (folder / "800x600_Critterhold_1.png").string();
    // The failed attempt still uses up number 1, which is why the two files written below are
    // numbered 2 and 3.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Screenshot " + first + " failed: the renderer draws no picture"));
    EXPECT_FALSE(log.Contains(first + " saved."));

    // From here on captures succeed, so the same key reports a saved file instead of an error.
    Engine::RenderSystem::Current().SetBackend(std::make_shared<WritingBackend>());
    Tap(KeyCode::F5);
    Tap(KeyCode::F5);
    EXPECT_EQ(controller->ScreenshotNumber(), 3);
    for (int n : {2, 3}) {
        const std::filesystem::path path = folder / KeyboardController::ScreenshotName(800, 600, n);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(log.Contains(Engine::LogType::Info, path.string() + " saved.")) << n;
    }
    // Reached even after a failed EXPECT, as those do not end the test, so the folder is not left
    // behind.
    std::filesystem::remove_all(folder);
}
