/*
 * Drives a confetti view on a hand-built object with three sets of three particle systems and
 * counts which sets play as game time passes. The fixture listens to the view's Started signal and
 * stores the playing counts of that moment, so a test can tell both whether a play began and what
 * was already running. Three tests call the view directly; the last goes through the controller,
 * which answers context events and takes the place of the confetti from the model.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/run/scenery/ConfettiController.h"
#include "game/run/scenery/ConfettiView.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/ConfettiSettings.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/run/scenery/SceneryTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

class ConfettiTest : public ::testing::Test {
protected:
    ConfettiTest() {
        Engine::GameObject* object = Engine::GameObject::Create("Confetti");
        view = object->AddComponent<ConfettiView>();
        for (auto [effects, name] : {std::pair{&view->_regularEffects, "regular"}, std::pair{&view->_bossEffects, "boss"},
                                     std::pair{&view->_bonusEffects, "bonus"}}) {
            for (int i = 0; i < 3; ++i) {
                Engine::GameObject* child = Engine::GameObject::Create(std::string(name) + std::to_string(i), &object->GetTransform());
                auto* effect = child->AddComponent<Engine::ParticleSystem>();
                // Nothing may play by itself, or the counts would not start from zero. Looping
                // keeps an effect counted once it has started, however long the test runs on.
                effect->Main.PlayOnAwake = false;
                effect->Main.Looping = true;
                effects->emplace_back(effect);
            }
        }
        view->Started.AddListener([this] { started.push_back(Playing()); });
        // With these values Started and the first effect fall at about 0.5 s, the second effect at
        // 0.6 s and the third at 0.7 s.
        preset.Delay = 0.5f;
        preset.Interval = 0.1f;
    }
    // How many effects play, set by set: regular, boss, bonus.
    std::vector<int> Playing() const {
        std::vector<int> counts;
        for (const auto* effects : {&view->_regularEffects, &view->_bossEffects, &view->_bonusEffects}) {
            int count = 0;
            for (const auto& effect : *effects) count += effect->IsPlaying() ? 1 : 0;
            counts.push_back(count);
        }
        return counts;
    }
    // Runs frames of game time (the manual clock steps 1/60 s).
    void Run(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Declared first, so the runtime exists before the constructor creates objects and is
    // destroyed after the other members.
    Engine::Runtime runtime;
    ConfettiView* view = nullptr;
    ConfettiPreset preset;
    std::vector<std::vector<int>> started;
};

} // namespace

TEST_F(ConfettiTest, EachLevelTypePlaysItsSetOneEffectAtATimeAfterTheDelay) {
    struct Case {
        LevelType Type;
        std::vector<int> AtEnd;
    };
    for (const Case& c : {Case{LevelType::Regular, {3, 0, 0}}, Case{LevelType::Creative, {3, 0, 0}},
                          Case{LevelType::Boss, {0, 3, 0}}, Case{LevelType::Bonus, {0, 0, 3}}}) {
        SCOPED_TRACE(ToString(c.Type));
        // The cases share one view: hiding stops the set of the previous case, which would
        // otherwise stay in the counts.
        view->Hide();
        started.clear();
        view->PlayEffects(c.Type, &preset);
        EXPECT_TRUE(view->GetGameObject().ActiveSelf());
        // 27 frames, just short of the 0.5 s delay; the six frames after them reach 0.55 s, past
        // it.
        Run(0.45f);
        EXPECT_TRUE(started.empty());
        Run(0.1f);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], (std::vector<int>{0, 0, 0})); // Started comes before the first effect
        Run(0.1f);
        // At 0.65 s two effects play. The sum leaves open which set they belong to; the end counts
        // settle that.
        const int playingAfterTwo = Playing()[0] + Playing()[1] + Playing()[2];
        EXPECT_EQ(playingAfterTwo, 2);
        Run(0.2f);
        EXPECT_EQ(Playing(), c.AtEnd);
    }
}

TEST_F(ConfettiTest, GymLevelsAndAMissingPresetShowNothing) {
    // PlayEffects activates the object when it has something to play, so starting inactive shows
    // that neither call got that far.
    view->GetGameObject().SetActive(false);
    view->PlayEffects(LevelType::Gym, &preset);
    view->PlayEffects(LevelType::Regular, nullptr);
    Run(2.0f);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(Playing(), (std::vector<int>{0, 0, 0}));
}

TEST_F(ConfettiTest, HideDuringTheDelayDropsThePlayAndHideAfterwardsClearsEverything) {
    view->PlayEffects(LevelType::Regular, &preset);
    // 0.3 s lies inside the 0.5 s delay, so the play is pending and Started has not been raised.
    Run(0.3f);
    view->Hide();
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    view->GetGameObject().SetActive(true); // shown again by something else: the old play is gone
    Run(1.0f);
    EXPECT_TRUE(started.empty());

    view->PlayEffects(LevelType::Boss, &preset);
    Run(1.0f);
    ASSERT_EQ(Playing(), (std::vector<int>{0, 3, 0}));
    view->Hide();
    EXPECT_EQ(Playing(), (std::vector<int>{0, 0, 0}));
}

TEST_F(ConfettiTest, TheControllerPlaysWhereTheBossWasBeatenAndHidesOnLoadAndRestart) {
    auto model = std::make_shared<GameModel>();
    auto settings = std::make_shared<ConfettiSettings>();
    model->LevelType = LevelType::Boss;
    // The boss stands 10 units from the second arena and 30 from the first. Only the second is
    // turned, so a yaw of 90 tells which arena gave the rotation. The height of 3 is not taken
    // over: the view ends up at y 0.
    model->BossPosition = {4, 3, 50};
    model->ActiveArenasData = {ArenaTransformData{{0, 0, 20}, Engine::IdentityRotation()},
                               ArenaTransformData{{0, 0, 60}, Engine::Rotation::Euler(0, 90, 0)}};
    Engine::GameObject* contextObject = Engine::GameObject::Create("Context");
    auto* context = contextObject->AddComponent<SceneryTest::Context>();
    auto controller = std::make_shared<ConfettiController>(*view, model, settings);
    int confetti = 0;
    context->Root().AddController(std::make_shared<SceneryTest::EventProbe>(GameEvents::Confetti, &confetti));
    context->Run(controller);

    context->DispatchEvent(GameEvents::BossBeaten);
    EXPECT_EQ(view->GetTransform().Position(), Engine::Vector3(4, 0, 50));
    EXPECT_NEAR(Engine::Rotation::ToEuler(view->GetTransform().Rotation()).y, 90.0f, 1e-3f);
    Run(0.6f);
    EXPECT_EQ(confetti, 1);
    EXPECT_GT(Playing()[1], 0);

    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    // Restart has already hidden the view; without showing it again the check after Loaded would
    // pass whatever that event did.
    view->GetGameObject().SetActive(true);
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}
