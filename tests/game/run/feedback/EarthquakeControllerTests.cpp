/*
 * Checks the controller that turns game events into camera shakes and vibrations. The fixture
 * fills in four presets, binds them and starts the controller; the tests then dispatch events and
 * read the results from the impulse source's definition, the shake count and the recorded
 * vibrations. Time moves only when the runtime runs frames, so events sent without a frame between
 * them happen at the same moment. Cooldowns are measured by counting 0.05 s frames against a 0.25
 * s envelope.
 */
#include "game/run/feedback/EarthquakeController.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/feedback/FeedbackTestContext.h"

using namespace FeedbackTest;
using namespace Game;
using namespace Game::Events;
using Game::Controllers::Gameplay::EarthquakeController;

namespace {

class EarthquakeControllerTest : public FeedbackTestBase {
protected:
    EarthquakeControllerTest() {
        // Five of these frames make up the 0.25 s envelope: 0.05 attack + 0.1 sustain + 0.1 decay.
        // The checks look after four frames (0.2 s) and after six (0.3 s), which keeps them off
        // the exact end.
        runtime.SetFrameDelta(0.05);
        // The authored attack of the source: the presets never change it.
        impulseSource->Definition.TimeEnvelope.AttackTime = 0.05f;
        impulseSource->Definition.TimeEnvelope.AttackShape = Engine::EnvelopeShape::Linear;
        settings->DefaultSustainTime = 0.1f;
        settings->DefaultDecayTime = 0.1f;
        // 0.25 s of envelope with the source's attack.
        settings->MultiplierPreset = {true, true, false, VibrationType::Light, 0.4f, 1.5f, 9.0f, 9.0f};
        // The third flag makes a preset use its own last two numbers as sustain and decay, here
        // 0.15 and 0.35. Where it is false, as in the multiplier's preset, those numbers must have
        // no effect.
        settings->FinalKickPreset = {false, false, true, VibrationType::Heavy, 1.2f, 2.0f, 0.15f, 0.35f};
        settings->BigBossPreset = {false, false, true, VibrationType::HeavyTriple, 2.0f, 1.0f, 0.3f, 0.6f};
        settings->ImpactPreset = {true, true, false, VibrationType::Medium, 0.8f, 2.5f, 0.0f, 0.0f};
        Start<EarthquakeController>([this](FeedbackContext& c) { c.BindInstance(settings); });
        controller = Find<EarthquakeController>();
        // A failed EXPECT does not stop the test, so a controller that was not found is reported
        // here and the body still runs with a null pointer.
        EXPECT_NE(controller, nullptr);
    }
    std::shared_ptr<EarthquakeSettings> settings = std::make_shared<EarthquakeSettings>();
    EarthquakeController* controller = nullptr;
};

} // namespace

TEST_F(EarthquakeControllerTest, APresetSetsTheSourceAndShakesOnceAndVibrates) {
    Dispatch(GameEvents::FinalKick);
    EXPECT_EQ(Shakes(), 1u);
    // A reference, not a copy: the checks further down read what the later events wrote into the
    // same definition.
    const Engine::ImpulseDefinition& definition = impulseSource->Definition;
    EXPECT_FLOAT_EQ(definition.AmplitudeGain, 1.2f);
    EXPECT_FLOAT_EQ(definition.FrequencyGain, 2.0f);
    EXPECT_FALSE(definition.Randomize);
    EXPECT_FLOAT_EQ(definition.TimeEnvelope.SustainTime, 0.15f); // its own timings
    EXPECT_FLOAT_EQ(definition.TimeEnvelope.DecayTime, 0.35f);
    EXPECT_FLOAT_EQ(definition.TimeEnvelope.AttackTime, 0.05f);
    EXPECT_EQ(definition.TimeEnvelope.AttackShape, Engine::EnvelopeShape::Linear);
    EXPECT_EQ(vibrations->History(), (std::vector<VibrationType>{VibrationType::Heavy}));

    // Without a cooldown, every time anew.
    Dispatch(GameEvents::FinalKick);
    EXPECT_EQ(Shakes(), 2u);
    EXPECT_FALSE(controller->IsCooldown());

    // A preset without its own timings takes the defaults, whatever it holds.
    Dispatch(GameEvents::MultiplierReached, 3.0f);
    EXPECT_FLOAT_EQ(definition.TimeEnvelope.SustainTime, 0.1f);
    EXPECT_FLOAT_EQ(definition.TimeEnvelope.DecayTime, 0.1f);
    EXPECT_TRUE(definition.Randomize);

    // The big boss's moments and the wall have their presets too.
    vibrations->Clear();
    // The multiplier's preset has just started a cooldown that would block the big boss's events;
    // the restart lifts it.
    Dispatch(LevelEvents::Restart);
    Dispatch(BigBossEvents::BattleWin);
    Dispatch(BigBossEvents::BattleFailed);
    Dispatch(BigBossEvents::Impact);
    Dispatch(GameEvents::WallCollided); // blocked: the impact's cooldown runs
    EXPECT_EQ(vibrations->History(),
              (std::vector<VibrationType>{VibrationType::HeavyTriple, VibrationType::HeavyTriple, VibrationType::Medium}));
}

TEST_F(EarthquakeControllerTest, ACooldownBlocksEverythingUntilItsEnvelopeEnds) {
    Dispatch(GameEvents::WallCollided);
    EXPECT_TRUE(controller->IsCooldown());
    Dispatch(GameEvents::WallCollided);
    Dispatch(GameEvents::FinalKick); // another preset is blocked as well
    EXPECT_EQ(Shakes(), 1u);
    EXPECT_EQ(vibrations->TotalCount(), 1u);

    runtime.RunFrames(4); // 0.2 s of 0.25
    EXPECT_TRUE(controller->IsCooldown());
    runtime.RunFrames(2);
    EXPECT_FALSE(controller->IsCooldown());
    Dispatch(GameEvents::WallCollided);
    // The first shake is still in this count, so 2 means exactly one new shake.
    EXPECT_EQ(Shakes(), 2u);
    EXPECT_EQ(vibrations->TotalCount(), 2u);
}

TEST_F(EarthquakeControllerTest, ALoadOrRestartEndsTheCooldownAndItsPendingClear) {
    // Traced from the first hit at 0 s: its clear is due at 0.25. The reset at 0.1 drops it and
    // the second hit holds until 0.35, so the cooldown is still on at 0.3 and over at 0.4.
    for (const Corvane::Essence::CorvaneEvent<>* reset : {&LevelEvents::Restart, &LevelEvents::Loaded}) {
        Dispatch(*reset);
        runtime.RunFrames(10);
        vibrations->Clear();
        Dispatch(GameEvents::WallCollided); // cooldown until 0.25 s from now
        runtime.RunFrames(2);
        Dispatch(*reset);
        EXPECT_FALSE(controller->IsCooldown());
        Dispatch(GameEvents::WallCollided); // a new cooldown, until 0.25 s from now
        EXPECT_EQ(vibrations->TotalCount(), 2u);
        // The first cooldown's clear would have come here: the new one still holds.
        runtime.RunFrames(4);
        EXPECT_TRUE(controller->IsCooldown());
        Dispatch(GameEvents::WallCollided);
        EXPECT_EQ(vibrations->TotalCount(), 2u);
        runtime.RunFrames(2);
        EXPECT_FALSE(controller->IsCooldown());
    }
}

TEST_F(EarthquakeControllerTest, ACompletedLevelStillVibratesButNoLongerShakes) {
    model->LevelState = LevelState::Completed;
    Dispatch(GameEvents::FinalKick);
    EXPECT_EQ(Shakes(), 0u);
    EXPECT_EQ(vibrations->History(), (std::vector<VibrationType>{VibrationType::Heavy}));
    // Nor does a completed level start a cooldown.
    Dispatch(GameEvents::WallCollided);
    // In a running level the wall's preset does start a cooldown, so false here comes from the
    // completed state.
    EXPECT_FALSE(controller->IsCooldown());
}

TEST_F(EarthquakeControllerTest, WithVibrationOffTheShakeStillPlays) {
    SetVibration(false);
    Dispatch(GameEvents::FinalKick);
    EXPECT_EQ(Shakes(), 1u);
    EXPECT_EQ(vibrations->TotalCount(), 0u);
}
