/*
 * Checks when the store's rating prompt is requested and launched, judged by the review client's
 * log lines. A level load sends the request and the answer comes on a later frame, so tests run a
 * few frames before they look for the launch. Asking takes the chosen level, a release mode, a
 * connection and play outside the editor. An injected error leads to the refusal path instead,
 * where the code is logged and nothing is launched.
 */
#include "game/ui/prompts/RateUsControllers.h"

#include "game/ui/prompts/RateUsFeature.h"
#include "platform/review/ReviewClient.h"
#include "tests/game/ui/prompts/PromptTestSupport.h"

#include <algorithm>

using namespace Game;
using namespace PromptTests;

namespace {

class RateUsTest : public PromptFixture {
protected:
    // Makes 6 the level that asks, before a test can start the context.
    RateUsTest() { rateUs->RequestOnLevel = 6; }
    // The injected error is static and would reach later tests if it stayed set.
    ~RateUsTest() override { Review::ReviewClient::SetErrorForTests(std::nullopt); }

    void StartRateUs(App::Mode mode) {
        App::SetMode(mode);
        Start([this](Context& c) { feature = c.BindFeature<RateUsFeature>(); });
    }
    // Counts the Info lines that begin with the prompt's text: rfind from position 0 can match
    // only at the start of a line, so text further along is not counted.
    int Prompts() const {
        const auto lines = log.Messages(Engine::LogType::Info);
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("[ReviewClient] Would show the store's rating prompt", 0) == 0;
        }));
    }
    bool Prompted() const { return Prompts() > 0; }

    std::shared_ptr<RateUsFeature> feature;
};

TEST_F(RateUsTest, TheFeatureBindsTheAndroidControllerAtStartUp) {
    StartRateUs(App::Mode::Production);
    EXPECT_EQ(feature->BoundTypes(), std::vector<std::string>{"Game.RateUsAndroidController"});
    bool found = false;
    for (const auto& child : context->RootController().Children()) found |= dynamic_cast<RateUsAndroidController*>(child.get()) != nullptr;
    EXPECT_TRUE(found);
}

TEST_F(RateUsTest, AReleaseBuildOnlineAsksOnItsLevelOnlyAndLaunchesTheGrantedFlow) {
    StartRateUs(App::Mode::Production);
    SetOnline(true);
    // Level 0 and the neighbours of 6 on both sides; the log shows that not even a request was
    // made.
    for (const int level : {0, 5, 7}) LoadLevel(level);
    runtime.RunFrames(3);
    EXPECT_FALSE(log.Contains("[ReviewClient]"));
    // Not LoadLevel, which would run a frame: the checks below need the moment between the request
    // and the launch.
    model->SetDebugLevel(6);
    context->DispatchEvent(Events::LevelEvents::Loaded);
    // The request is answered on a later frame; the launch follows it.
    EXPECT_TRUE(log.Contains("[ReviewClient] Review flow requested: granted"));
    EXPECT_FALSE(Prompted());
    runtime.RunFrames(3);
    EXPECT_TRUE(Prompted());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    // No state is kept: loading the level again asks again.
    LoadLevel(6);
    runtime.RunFrames(3);
    EXPECT_EQ(Prompts(), 2);
}

TEST_F(RateUsTest, NothingIsAskedInTheEditorOfflineOrOutsideReleaseBuilds) {
    struct Case {
        const char* Name;
        App::Mode Mode;
        bool Editor;
        bool Online;
    };
    for (const Case& c : {Case{"editor", App::Mode::Production, true, true}, Case{"offline", App::Mode::Production, false, false},
                          Case{"development", App::Mode::Development, false, true},
                          Case{"development without ads", App::Mode::DevelopmentNoAds, false, true}}) {
        // Clears the mode and the log of the case before, whose lines would otherwise count
        // against this one.
        App::ResetForTests();
        log.Clear();
        Engine::Application::SetIsEditor(c.Editor);
        SetOnline(c.Online);
        StartRateUs(c.Mode);
        LoadLevel(6);
        runtime.RunFrames(3);
        EXPECT_FALSE(log.Contains("[ReviewClient]")) << c.Name;
        Engine::Application::SetIsEditor(false);
        Engine::GameObject::Destroy(&context->GetGameObject());
        runtime.RunFrame();
    }
}

TEST_F(RateUsTest, APreProductionBuildIsAReleaseBuildAndAsksToo) {
    StartRateUs(App::Mode::PreProduction);
    LoadLevel(6);
    runtime.RunFrames(3);
    EXPECT_TRUE(Prompted());
}

TEST_F(RateUsTest, ARefusedRequestLogsItsErrorCodeByNameAndLaunchesNothing) {
    for (const auto code : {Review::ReviewErrorCode::PlayStoreNotFound, Review::ReviewErrorCode::InternalError}) {
        App::ResetForTests();
        log.Clear();
        // Set before the level load, which is what sends the request.
        Review::ReviewClient::SetErrorForTests(code);
        StartRateUs(App::Mode::Production);
        LoadLevel(6);
        runtime.RunFrames(3);
        // Compares the whole list, so a further error line would fail the test as well.
        EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{std::string("[RateUs] ") + Review::ToString(code)});
        EXPECT_FALSE(Prompted());
        Engine::GameObject::Destroy(&context->GetGameObject());
        runtime.RunFrame();
    }
}

} // namespace
