/*
 * Checks command line parsing and the life of an app run, from arguments to exit code. Options are
 * parsed against the engine's own rows plus a table of added ones; the runner then executes boot
 * steps, which can fill the scene, and runs the frames. Exit codes tell the outcomes apart: 0 for
 * success or help, 1 for an error during the run, 2 for a refused command line. Log, standard
 * output and standard error are captured to check what the user is told.
 */
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

TEST(AppOptionsTest, ReadsEngineOptionsAndTheRowsOfOtherLayers) {
    OptionTable table;
    table.Add({{"--seed", OptionParsers::Whole("S", 0, 1000), "seed"},
               {"--input", OptionParsers::OneOf({"bot", "random", "none"}), "input"},
               {"--screenshot", OptionParsers::Text("FILE"), "file"},
               {"--verbose", OptionParsers::Flag(), "more lines"},
               {"--levels", OptionParsers::Whole("N", 1, 10), "levels"}});
    // Both spellings are mixed on purpose: a value as the next argument, and a value joined with
    // an equals sign.
    AppOptions options = AppOptions::Parse({"--headless", "--frames", "30", "--dt=0.05", "--seed", "42", "--input",
                                            "random", "--screenshot", "a.png", "--verbose", "--editor"},
                                           table);
    EXPECT_EQ(options.Error, "");
    EXPECT_TRUE(options.Headless);
    EXPECT_TRUE(options.Editor);
    EXPECT_EQ(options.Frames, 30);
    EXPECT_DOUBLE_EQ(options.FrameDelta, 0.05);
    EXPECT_EQ(options.IntValue("--seed"), 42);
    EXPECT_EQ(options.DoubleValue("--seed"), 42.0);
    EXPECT_EQ(options.Value("--input"), "random");
    // A value that is present but not numeric reads as no integer, not as 0.
    EXPECT_EQ(options.IntValue("--input"), std::nullopt);
    EXPECT_EQ(options.ValueOr("--screenshot", ""), "a.png");
    EXPECT_TRUE(options.Has("--verbose"));
    // A flag carries no value, so only Has can tell a given flag from an absent one.
    EXPECT_EQ(options.Value("--verbose"), std::nullopt);
    EXPECT_FALSE(options.Has("--levels"));
    EXPECT_EQ(options.ValueOr("--levels", "3"), "3");
}

TEST(AppOptionsTest, HeadlessDoesNotImplyEditorAndDefaultsHold) {
    AppOptions options = AppOptions::Parse({"--headless"});
    EXPECT_FALSE(options.Editor);
    // Without --frames the count is -1, which stays distinct from an explicit 0.
    EXPECT_EQ(options.Frames, -1);
    EXPECT_DOUBLE_EQ(options.FrameDelta, 1.0 / 60.0);
}

class Counter : public Behaviour<Counter> {
public:
    // Static because the objects are gone once Run returns; a test must reset it before the run
    // and can read it afterwards.
    static inline int Updates = 0;
    void Update() override { ++Updates; }
};

// Throws on each Update, so the number of logged errors equals the number of frames run.
class Failing : public Behaviour<Failing> {
public:
    void Update() override { throw std::runtime_error("bad frame"); }
};

TEST(AppRunnerTest, HeadlessRunsTheFramesOnTheManualClock) {
    LogCapture log;
    AppRunner app({"--headless", "--frames", "12", "--dt", "0.5", "--editor"});
    bool editorSeen = false;
    // Boot steps run while the runtime exists and before the first frame, so a component created
    // here sees all 12 updates.
    app.AddBootStep("probe", [&](Runtime&, const AppOptions& options) {
        editorSeen = Application::IsEditor();
        EXPECT_EQ(AppOptions::Current().Frames, options.Frames);
        GameObject::Create("counter")->AddComponent<Counter>();
    });
    Counter::Updates = 0;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(editorSeen);
    EXPECT_EQ(Counter::Updates, 12);
    EXPECT_TRUE(log.Contains(LogType::Info, "Ran 12 frames headless"));
    // The runner must have torn its runtime down by now, or a later test could not create its own.
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

TEST(AppRunnerTest, AnErrorDuringTheRunMakesTheExitCodeNonZero) {
    LogCapture log;
    AppRunner app({"--headless", "--frames", "3"});
    app.AddBootStep("failing", [](Runtime&, const AppOptions&) { GameObject::Create("bad")->AddComponent<Failing>(); });
    EXPECT_EQ(app.Run(), 1);
    // Three errors for three frames show that an exception in one frame does not end the run; it
    // only changes the exit code.
    EXPECT_EQ(log.Count(LogType::Error), 3);

    AppRunner broken({"--headless"});
    // An exception in a boot step is caught by the runner and logged under the step's name, so it
    // does not escape Run.
    broken.AddBootStep("throws", [](Runtime&, const AppOptions&) { throw std::runtime_error("no content"); });
    EXPECT_EQ(broken.Run(), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "Boot step 'throws' failed: no content"));

}

TEST(AppRunnerTest, ARefusedCommandLineExitsWithTwoBeforeAnyBootStep) {
    bool booted = false;
    AppRunner app({"--frames", "x"});
    app.AddBootStep("probe", [&](Runtime&, const AppOptions&) { booted = true; });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 2);
    // The full text is compared: the program name, the offending value with its allowed range,
    // then the usage.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "critterhold: --frames 'x': expected a whole number from 0 to 1000000000\n" + app.Options().Usage() +
                  "\n");
    EXPECT_FALSE(booted);
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

TEST(AppRunnerTest, OptionsOfLaterLayersAreAcceptedOnceAdded) {
    AppRunner refused({"--headless", "--frames", "1", "--seed", "7"});
    ::testing::internal::CaptureStderr();
    // The option is unknown as long as no layer has added a row for it.
    EXPECT_EQ(refused.Run(), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown option --seed"), std::string::npos);

    AppRunner app({"--headless", "--frames", "1", "--seed", "7"});
    // Rows are added after construction, so the arguments must not be judged before Run.
    app.AddOptions({{"--seed", OptionParsers::Whole("S", 0, 100), "seed"}});
    std::optional<int64_t> seed;
    app.AddBootStep("probe", [&](Runtime&, const AppOptions& options) { seed = options.IntValue("--seed"); });
    LogCapture log;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(seed, 7);
    EXPECT_EQ(AppOptions::Current().IntValue("--seed"), 7);
    // The current options outlive the run; resetting them keeps this seed out of later tests.
    AppOptions::SetCurrent(AppOptions());
}

TEST(AppRunnerTest, HelpPrintsTheOptionsAndExitsWithZero) {
    bool booted = false;
    // Help wins over the unknown option after it: the exit code is 0, not 2.
    AppRunner app({"--headless", "--help", "--bogus"});
    app.AddBootStep("probe", [&](Runtime&, const AppOptions&) { booted = true; });
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app.Run(), 0);
    const std::string help = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(help, app.Options().Help());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(help.rfind("usage: critterhold [--help] [--headless] [--frames N] [--dt S] [--editor]\n", 0), 0u);
    EXPECT_FALSE(booted);
}

TEST(AppRunnerTest, WithoutAWindowBackendTheWindowedModeFails) {
    LogCapture log;
    // No windowed loop has been set, and without --headless the runner has nothing to run.
    EXPECT_EQ(AppRunner(std::vector<std::string>{}).Run(), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "run it with --headless"));
}

} // namespace

// A window run keeps the real clock unless --dt is given or the app says the run is a replay.
TEST(AppRunnerTest, AWindowRunTakesTheManualClockWithDtOrWhenTheAppAsks) {
    struct Case {
        std::vector<std::string> Arguments;
        bool Replay;
        bool Manual;
    };
    const Case cases[] = {
        {{"--frames", "2"}, false, false},
        {{"--frames", "2", "--dt", "0.25"}, false, true},
        {{"--frames", "2"}, true, true},
    };
    for (const Case& c : cases) {
        AppRunner app(c.Arguments);
        bool manual = false;
        double frameDelta = 0.0;
        app.UseFrameClockInWindowWhen([&c](const AppOptions&) { return c.Replay; });
        // The loop only records which clock the runtime was given and returns at once; a null
        // manual clock means real time.
        app.SetWindowedLoop([&](Runtime& runtime, const AppOptions&) {
            manual = runtime.GetManualClock() != nullptr;
            if (manual) frameDelta = runtime.GetManualClock()->FrameDelta();
            return 0;
        });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(manual, c.Manual) << c.Arguments.size();
        if (c.Manual) {
            // More than two arguments means that --dt was given; the replay row has only two and
            // so expects the default step of 1/60 s.
            EXPECT_DOUBLE_EQ(frameDelta, c.Arguments.size() > 2 ? 0.25 : 1.0 / 60.0);
        }
    }
}
