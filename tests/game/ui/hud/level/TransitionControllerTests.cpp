/*
 * Drives a transition controller and its view through level events and checks the cover's alpha
 * frame by frame. The fixture builds an image and a view on one object, hands the view and shared
 * settings to the controller, and initialises the context. Tests then dispatch events, step the
 * runtime and sample the alpha.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/hud/level/TransitionController.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

// Duration 0.1 s: 6 frames of 1/60 s.
class TransitionTest : public ::testing::Test {
protected:
    TransitionTest() {
        settings->Duration = 0.1f;
        settings->Color = Engine::Color(0.2f, 0.1f, 0.4f, 0.5f);
        Engine::GameObject* object = Engine::GameObject::Create("Transition");
        image = object->AddComponent<Engine::Image>();
        view = object->AddComponent<TransitionView>();
        view->_image = Engine::Handle<Engine::Image>(image);
        // Switched off before Initialize, so an active object afterwards can only come from the
        // initialisation.
        object->SetActive(false);
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        context->Add(std::make_shared<TransitionController>(*view, settings));
        context->Initialize();
    }

    // -1 lies outside the alpha range, so one number tells a switched-off cover from a fully faded
    // one.
    float Alpha() const { return view->GetGameObject().ActiveSelf() ? image->GetColor().a : -1.0f; }

    Engine::Runtime runtime;
    std::shared_ptr<TransitionSettings> settings = std::make_shared<TransitionSettings>();
    Engine::Image* image = nullptr;
    TransitionView* view = nullptr;
    FlowTest::Context* context = nullptr;
};

} // namespace

TEST_F(TransitionTest, ALoadCoversThenTheLoadedLevelClearsTwoFramesLater) {
    // At start the cover is on in its colour.
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.2f);
    context->DispatchEvent(LevelEvents::Load);
    // The settings' colour has alpha 0.5, yet a cover is expected fully opaque.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    context->DispatchEvent(LevelEvents::Loaded);
    // Sampled before any frame runs, so ten frames give eleven values.
    std::vector<float> alphas{Alpha()};
    for (int i = 0; i < 10; ++i) {
        runtime.RunFrame();
        alphas.push_back(Alpha());
    }
    // Covered, two frames, then 1 - t / Duration on unscaled time, then switched off (-1).
    const std::vector<float> expected{1.0f, 1.0f, 1.0f - 1.0f / 6.0f, 1.0f - 2.0f / 6.0f, 0.5f, 1.0f - 4.0f / 6.0f,
                                      1.0f - 5.0f / 6.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-3f) << i;
}

TEST_F(TransitionTest, ACoverDuringAFadeStaysCovered) {
    context->DispatchEvent(LevelEvents::Restart);
    runtime.RunFrames(4);
    ASSERT_LT(Alpha(), 1.0f);
    ASSERT_GT(Alpha(), 0.0f);
    context->DispatchEvent(LevelEvents::Next);
    // Far longer than the 0.1 s fade: one still running would have ended and given -1.
    runtime.RunFrames(20);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}
