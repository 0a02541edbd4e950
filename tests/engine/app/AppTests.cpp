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

TEST(AppOptionsTest, ReadsEngineOptionsAndKeepsTheRest) {
    AppOptions options = AppOptions::Parse(
        {"--headless", "--frames", "30", "--dt=0.05", "--seed", "42", "--input", "random", "--screenshot", "a.png",
         "--verbose", "--editor", "extra"});
    EXPECT_TRUE(options.Errors.empty());
    EXPECT_TRUE(options.Headless);
    EXPECT_TRUE(options.Editor);
    EXPECT_EQ(options.Frames, 30);
    EXPECT_DOUBLE_EQ(options.FrameDelta, 0.05);
    EXPECT_EQ(options.IntValue("--seed"), 42);
    EXPECT_EQ(options.Value("--input"), "random");
    EXPECT_EQ(options.ValueOr("--screenshot", ""), "a.png");
    EXPECT_TRUE(options.Has("--verbose"));
    EXPECT_EQ(options.Value("--verbose"), "");
    EXPECT_FALSE(options.Has("--levels"));
    EXPECT_EQ(options.Positional, (std::vector<std::string>{"extra"}));
}

TEST(AppOptionsTest, HeadlessDoesNotImplyEditorAndDefaultsHold) {
    AppOptions options = AppOptions::Parse({"--headless"});
    EXPECT_FALSE(options.Editor);
    EXPECT_EQ(options.Frames, -1);
    EXPECT_DOUBLE_EQ(options.FrameDelta, 1.0 / 60.0);
}

TEST(AppOptionsTest, MalformedEngineValuesAreErrors) {
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--frames", "many"}, {"--frames", "-3"}, {"--dt", "0"}, {"--dt", "fast"}, {"--dt", "-0.1"}}) {
        AppOptions options = AppOptions::Parse(bad);
        EXPECT_EQ(options.Errors.size(), 1u) << bad[0] << " " << bad[1];
    }
}

class Counter : public Behaviour<Counter> {
public:
    static inline int Updates = 0;
    void Update() override { ++Updates; }
};

class Failing : public Behaviour<Failing> {
public:
    void Update() override { throw std::runtime_error("bad frame"); }
};

TEST(AppRunnerTest, HeadlessRunsTheFramesOnTheManualClock) {
    LogCapture log;
    AppRunner app(AppOptions::Parse({"--headless", "--frames", "12", "--dt", "0.5", "--editor"}));
    bool editorSeen = false;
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
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

TEST(AppRunnerTest, AnErrorDuringTheRunMakesTheExitCodeNonZero) {
    LogCapture log;
    AppRunner app(AppOptions::Parse({"--headless", "--frames", "3"}));
    app.AddBootStep("failing", [](Runtime&, const AppOptions&) { GameObject::Create("bad")->AddComponent<Failing>(); });
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(log.Count(LogType::Error), 3);

    AppRunner broken(AppOptions::Parse({"--headless"}));
    broken.AddBootStep("throws", [](Runtime&, const AppOptions&) { throw std::runtime_error("no content"); });
    EXPECT_EQ(broken.Run(), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "Boot step 'throws' failed: no content"));

    EXPECT_EQ(AppRunner(AppOptions::Parse({"--frames", "x"})).Run(), 2);
}

TEST(AppRunnerTest, WithoutAWindowBackendTheWindowedModeFails) {
    LogCapture log;
    EXPECT_EQ(AppRunner(AppOptions::Parse({})).Run(), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "run it with --headless"));
}

} // namespace
