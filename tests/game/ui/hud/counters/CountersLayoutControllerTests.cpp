#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/hud/counters/CountersLayoutController.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Events;

namespace {

// Four counters in the column; the eggs counter is hidden on this level. On the manual clock
// at 1/60 s a frame: Delay 0.25 s (15 frames), ShowDuration 0.5 s (30 frames).
class CountersLayoutTest : public ::testing::Test {
protected:
    CountersLayoutTest() {
        settings->Delay = 0.25f;
        settings->ShowDuration = 0.5f;
        settings->PositionRange = {-300.0f, 20.0f};
        Engine::GameObject* column = Engine::GameObject::Create("Counters");
        layout = column->AddComponent<CountersLayoutView>();
        for (const char* name : {"Gems", "Eggs", "Energy", "Keys"}) {
            Engine::GameObject* object = Engine::GameObject::Create(name, &column->GetTransform());
            auto* counter = object->AddComponent<BaseCounterView>();
            counter->_rectTransform = Engine::Handle<Engine::RectTransform>(&Engine::RectTransform::Of(*object));
            counter->_rectTransform->SetAnchoredPosition(Engine::Vector2(5.0f, -100.0f * static_cast<float>(counters.size())));
            layout->_counters.emplace_back(counter);
            counters.push_back(counter);
        }
        counters[1]->GetGameObject().SetActive(false);
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        context->Add(std::make_shared<CountersLayoutController>(*layout, settings));
        context->Initialize();
    }

    float X(int i) const { return counters[static_cast<size_t>(i)]->RectTransform()->AnchoredPosition().x; }

    Engine::Runtime runtime;
    std::shared_ptr<CountersSettings> settings = std::make_shared<CountersSettings>();
    CountersLayoutView* layout = nullptr;
    std::vector<BaseCounterView*> counters;
    FlowTest::Context* context = nullptr;
};

} // namespace

TEST_F(CountersLayoutTest, CountersSlideInOneDelayApartSkippingHiddenOnes) {
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_FALSE(layout->GetGameObject().ActiveSelf());
    context->DispatchEvent(LevelEvents::Started);
    EXPECT_TRUE(layout->GetGameObject().ActiveSelf());
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(X(i), -300.0f) << i;
    // Each visible counter starts one Delay after the one before; the hidden one takes no turn.
    struct Sample {
        int Frame;
        bool GemsMoving, EnergyMoving, KeysMoving;
    };
    int frame = 0;
    for (const Sample& s : {Sample{10, false, false, false}, Sample{20, true, false, false}, Sample{36, true, true, false},
                            Sample{50, true, true, true}}) {
        runtime.RunFrames(s.Frame - frame);
        frame = s.Frame;
        EXPECT_EQ(X(0) > -300.0f, s.GemsMoving) << "frame " << frame;
        EXPECT_EQ(X(2) > -300.0f, s.EnergyMoving) << "frame " << frame;
        EXPECT_EQ(X(3) > -300.0f, s.KeysMoving) << "frame " << frame;
        EXPECT_FLOAT_EQ(X(1), -300.0f);
        // Circular ease-out: a few frames into its slide a counter is well on its way.
        if (frame == 20) {
            EXPECT_GT(X(0), -300.0f + 0.4f * 320.0f);
        }
    }
    runtime.RunFrames(120);
    for (int i : {0, 2, 3}) EXPECT_FLOAT_EQ(X(i), 20.0f) << i;
    EXPECT_FLOAT_EQ(X(1), -300.0f);
}

TEST_F(CountersLayoutTest, CountersSlideOutLastFirstAndTheColumnGoesAfterTheLastDelay) {
    context->DispatchEvent(LevelEvents::Started);
    runtime.RunFrames(200);
    context->DispatchEvent(LevelEvents::Completed);
    runtime.RunFrames(5);
    EXPECT_LT(X(3), 20.0f); // the last goes first
    EXPECT_FLOAT_EQ(X(2), 20.0f);
    EXPECT_FLOAT_EQ(X(0), 20.0f);
    runtime.RunFrames(15); // one Delay later the next
    EXPECT_LT(X(2), 20.0f);
    EXPECT_FLOAT_EQ(X(0), 20.0f);
    // Three slides, three Delays: the column goes after 0.75 s, while the last slide (0.5 s
    // long, started at 0.5 s) still runs on.
    runtime.RunFrames(23);
    EXPECT_TRUE(layout->GetGameObject().ActiveSelf());
    runtime.RunFrames(4);
    EXPECT_FALSE(layout->GetGameObject().ActiveSelf());
    runtime.RunFrames(40);
    EXPECT_FLOAT_EQ(X(0), -300.0f);
}

TEST_F(CountersLayoutTest, ARestartHidesTheColumnAndStopsItsSlides) {
    context->DispatchEvent(LevelEvents::Started);
    runtime.RunFrames(20);
    const float gemsX = X(0);
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(layout->GetGameObject().ActiveSelf());
    runtime.RunFrames(60);
    EXPECT_FLOAT_EQ(X(0), gemsX);
    EXPECT_FLOAT_EQ(X(2), -300.0f);
}
