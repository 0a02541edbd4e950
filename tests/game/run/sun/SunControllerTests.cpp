/*
 * Tests the two separate turns of the sun: the rig follows the hero's heading each frame, while
 * the inner light takes fixed angles from the settings, either at once or in an eased swing. The
 * fixture builds a rig with a light inside, starts the controller in a context and runs one frame.
 * Tests send events, let game time pass and measure the angle between the light and the rotation
 * they expect.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/scenery/SunView.h"
#include "game/run/sun/SunController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/events/features/BadgesEvents.h"
#include "tests/game/run/sun/SunTestContext.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Game;
using Events::BadgesEvents;
using Events::GameEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

namespace {

float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) { return Engine::Rotation::Angle(a, b); }

class SunControllerTest : public ::testing::Test {
protected:
    SunControllerTest() {
        // One second, so the seconds a test runs are also the fraction of the swing that has
        // passed.
        settings->ChangeAngleDuration = 1.0f;
        settings->DefaultRotation = Engine::Rotation::Euler(50, -30, 0);
        settings->PosingRotation = Engine::Rotation::Euler(35, 160, 0);
        settings->BadgeRotation = Engine::Rotation::Euler(40, 200, 0);
        Engine::GameObject* rig = Engine::GameObject::Create("Sun");
        Engine::GameObject* inner = Engine::GameObject::Create("Light", &rig->GetTransform());
        view = rig->AddComponent<SunView>();
        view->_innerTransform = Engine::Handle<Engine::Transform>(&inner->GetTransform());
        controller = std::make_shared<SunController>(*view, model, settings);
        context->Run(controller);
        runtime.RunFrame();
    }
    // The rotation relative to the rig, so the heading of the road does not show in it.
    const Engine::Quaternion& Inner() const { return view->_innerTransform.Get()->LocalRotation(); }
    // Rounds to the nearest frame: 1.1 s gives 66 frames, six more than a full swing needs.
    void RunSeconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<SunSettings> settings = std::make_shared<SunSettings>();
    SunTest::Context* context = Engine::GameObject::Create("Context")->AddComponent<SunTest::Context>();
    SunView* view = nullptr;
    std::shared_ptr<SunController> controller;
};

} // namespace

TEST_F(SunControllerTest, TheRigTakesTheYawOfTheRoadAtTheHeroAndKeepsItsPitchAndRoll) {
    // Pitch and roll differ from zero, so a controller that overwrote them would be noticed.
    view->GetTransform().SetLocalEulerAngles({10.0f, 0.0f, 5.0f});
    model->HeroRotation = Engine::Rotation::Euler(0.0f, -90.0f, 0.0f);
    runtime.RunFrame();
    const Engine::Vector3 angles = view->GetTransform().LocalEulerAngles();
    // The angles are read back between 0 and 360 degrees, so -90 appears as 270.
    EXPECT_NEAR(angles.y, 270.0f, 1e-3f);
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 5.0f, 1e-3f);
    // The inner light is not turned by the heading.
    EXPECT_NEAR(AngleBetween(Inner(), Engine::IdentityRotation()), 0.0f, 1e-3f);
}

TEST_F(SunControllerTest, LoadRestartAndBadgeEventsSetTheirAnglesAtOnce) {
    // No frame runs between an event and its check anywhere in this test, so a swing would still
    // be near its start and fail.
    context->DispatchEvent(BadgesEvents::UnlockStart);
    EXPECT_NEAR(AngleBetween(Inner(), settings->BadgeRotation), 0.0f, 1e-3f);
    context->DispatchEvent(BadgesEvents::UnlockComplete);
    EXPECT_NEAR(AngleBetween(Inner(), settings->DefaultRotation), 0.0f, 1e-3f);
    // Moves the light away first; it already stands at the default angle, and the event would have
    // nothing to show.
    controller->SetRotation(settings->PosingRotation);
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_NEAR(AngleBetween(Inner(), settings->DefaultRotation), 0.0f, 1e-3f);
    controller->SetRotation(settings->PosingRotation);
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_NEAR(AngleBetween(Inner(), settings->DefaultRotation), 0.0f, 1e-3f);
}

TEST_F(SunControllerTest, ASwingEasesInAndOutFromItsFixedStartToItsEnd) {
    const float total = AngleBetween(settings->DefaultRotation, settings->PosingRotation);
    // The bounds below are fractions of this angle and mean little if the two rotations lie close
    // together.
    ASSERT_GT(total, 30.0f);
    context->DispatchEvent(GameEvents::CharacterPopupOpened);
    RunSeconds(0.25f);
    // Quadratic in-out: a quarter of the time covers an eighth of the blend (a little less of
    // the angle, the blend being linear between the two quaternions).
    const float early = AngleBetween(settings->DefaultRotation, Inner());
    // The eighth of the blend is 2 * 0.25 * 0.25 = 0.125. The bounds of 5% and 20% leave room
    // around it, yet a linear swing, at about a quarter, would fail.
    EXPECT_LT(early, total * 0.2f);
    EXPECT_GT(early, total * 0.05f);
    RunSeconds(0.25f);
    // Half the time: about half the way (the steepest part of the curve).
    const float middle = AngleBetween(settings->DefaultRotation, Inner());
    EXPECT_GT(middle, total * 0.4f);
    EXPECT_LT(middle, total * 0.6f);
    // The two parts add up to the whole only if the light is on the direct arc between the
    // rotations; a detour would make the sum larger.
    EXPECT_NEAR(middle + AngleBetween(settings->PosingRotation, Inner()), total, 0.5f);
    // Brings the time to 1.1 s, past the end of the swing, where the light must rest on the
    // target.
    RunSeconds(0.6f);
    EXPECT_NEAR(AngleBetween(Inner(), settings->PosingRotation), 0.0f, 1e-2f);

    // Opening the popup again swings from the default angle once more, not from where it stands.
    context->DispatchEvent(GameEvents::CharacterPopupOpened);
    // One frame covers only about 0.06% of the blend, so the light is still within a degree of the
    // start.
    runtime.RunFrame();
    EXPECT_LT(AngleBetween(Inner(), settings->DefaultRotation), 1.0f);
    context->DispatchEvent(GameEvents::CharacterPopupClosed);
    RunSeconds(1.1f);
    EXPECT_NEAR(AngleBetween(Inner(), settings->DefaultRotation), 0.0f, 1e-2f);
}

TEST_F(SunControllerTest, ANewSwingStopsTheOneUnderWay) {
    context->DispatchEvent(GameEvents::CharacterPopupOpened);
    RunSeconds(0.5f);
    // Arrives halfway through the opening swing and sets the badge angle at once; the closing
    // swing follows in the same frame. After 1.1 s only the last one may decide where the light
    // stands.
    context->DispatchEvent(BadgesEvents::UnlockStart);
    context->DispatchEvent(GameEvents::CharacterPopupClosed);
    RunSeconds(1.1f);
    EXPECT_NEAR(AngleBetween(Inner(), settings->DefaultRotation), 0.0f, 1e-2f);
}

TEST_F(SunControllerTest, TheUpgradeScreenSwingsTheSunExceptOnBossLevels) {
    struct Case {
        LevelType Type;
        bool Swings;
    };
    for (const Case& c : {Case{LevelType::Regular, true}, Case{LevelType::Gym, true}, Case{LevelType::Boss, false}}) {
        SCOPED_TRACE(ToString(c.Type));
        model->LevelType = c.Type;
        // Each case begins at the default angle, so the angle left by the previous one cannot pass
        // for a result.
        controller->SetDefaultRotation();
        context->DispatchEvent(MonsterEvents::UpgradeStart);
        RunSeconds(1.1f);
        EXPECT_NEAR(AngleBetween(Inner(), c.Swings ? settings->PosingRotation : settings->DefaultRotation), 0.0f, 1e-2f);
        // Set by hand because on a boss level the light never swung here. If the completed event
        // is ignored it stays at this angle, which is what the boss case expects.
        controller->SetRotation(settings->PosingRotation);
        context->DispatchEvent(MonsterEvents::UpgradeCompleted);
        RunSeconds(1.1f);
        EXPECT_NEAR(AngleBetween(Inner(), c.Swings ? settings->DefaultRotation : settings->PosingRotation), 0.0f, 1e-2f);
    }
}
