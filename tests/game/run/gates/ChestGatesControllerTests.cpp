/*
 * Follows a chest gate from the hit that charges it to the landing of its last gem. The tests set
 * short, known delays, shoot the chest, let the game run and compare the journal's time stamps
 * with sums of those delays. The same run is repeated with a dead hero and with a restart in the
 * middle, to show when the claim and the counter ticks are withheld. Times are measured from
 * ChestActivated, because the bullet's flight before it is not part of the sequence.
 */
#include "engine/render/Text3D.h"
#include "tests/game/run/gates/GatesTestScene.h"

#include <cmath>

namespace Game::Tests {
namespace {

class ChestGatesTest : public GatesTest {
protected:
    // Named because the expected times are built from them: the explosion comes after SpreadDelay,
    // and the claim after SpreadDelay + FlyingDelay, 0.1 + 0.4 = 0.5 seconds.
    static constexpr float SpreadDelay = 0.1f;
    static constexpr float FlyingDelay = 0.4f;
    static constexpr float FlyingTime = 0.5f;
    static constexpr float FlyingStep = 0.05f;

    ChestGatesTest() {
        ChestGatesSettings& settings = *context->ChestGates;
        settings.HideDuration = 0.3f;
        settings.PulseDuration = 0.2f;
        settings.GemsSpreadDelay = SpreadDelay;
        settings.GemsSpreadDistance = 1.5f;
        settings.GemsSpreadDuration = 0.3f;
        settings.GemsFlyingDelay = FlyingDelay;
        settings.GemsFlyingTime = FlyingTime;
        settings.GemsFlyingStep = FlyingStep;
    }

    ChestGateView* Make(int rewards) {
        ChestGateView* gate = factory->Instantiate<ChestGateView>();
        gate->SetRewards(rewards);
        // One bullet is enough to open the chest, unless a test raises this.
        gate->SetChargeCapacity(1);
        gate->SetTransform(Engine::Vector3(0.0f, 0.0f, 10.0f), Engine::IdentityRotation());
        return gate;
    }
    static float ChestScale(const ChestGateView& gate) { return gate._chestTransform.Get()->LocalScale().x; }
    // Gives the time of the first such line, or -1 if there is none, which cannot be mistaken for
    // a game time.
    float TimeOf(const std::string& line) const {
        for (size_t i = 0; i < journal->Lines.size(); ++i) {
            if (journal->Lines[i] == line) return journal->Times[i];
        }
        return -1.0f;
    }
};

TEST_F(ChestGatesTest, RewardsAreRoundedToTheNearestFive) {
    struct Case {
        int Authored;
        int Rewards;
    };
    // The cases sit on both sides of the halfway points: 12 goes down to 10 and 13 up to 15, while
    // 2 gives no reward at all and 3 gives 5.
    for (const Case& row : {Case{12, 10}, Case{13, 15}, Case{15, 15}, Case{2, 0}, Case{3, 5}, Case{100, 100}}) {
        ChestGateView* gate = Make(row.Authored);
        EXPECT_EQ(gate->Rewards(), row.Rewards) << row.Authored;
        EXPECT_EQ(gate->_rewardsText.Get()->Text(), "<sprite=0>" + std::to_string(row.Rewards)) << row.Authored;
    }
    // The template's own chest pays 15.
    factory->Clear();
    auto original = Engine::Resources::Load<Engine::GameObject>("Gates/ChestGate");
    EXPECT_EQ(original->GetComponent<ChestGateView>()->Rewards(), 15);
}

TEST_F(ChestGatesTest, ACharge_BurstsTheGemsOnTimeAndClaimsTheRoundedRewardsWhileTheHeroRuns) {
    ChestGateView* gate = Make(12);
    context->Model->HeroState = HeroState::Running;
    Initialize();
    Load();
    Shoot(*gate);
    const float charged = TimeOf("ChestActivated");
    ASSERT_GE(charged, 0.0f);
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"GateCharged", "ChestActivated", "FireworksShot"}));
    EXPECT_TRUE(gate->_fireworksFX[0].Get()->IsPlaying());
    Seconds(0.4f);
    EXPECT_NEAR(ChestScale(*gate), 0.0f, 1e-4f) << "the chest shrank away";
    EXPECT_TRUE(gate->_gemsContainer.Get()->ActiveSelf());
    Seconds(2.0f);
    const float frame = 1.0f / 60.0f;
    // Waits end on whole frames, so the limit is 1.5 frames, or 0.025 seconds. The claim follows
    // two waits in a row and is given 2.5.
    EXPECT_NEAR(TimeOf("FireworksExplosion") - charged, SpreadDelay, 1.5f * frame);
    EXPECT_NEAR(TimeOf("Claim Gem 10") - charged, SpreadDelay + FlyingDelay, 2.5f * frame);
    const int gems = static_cast<int>(gate->Gems().size());
    ASSERT_EQ(journal->Count("CounterTick"), gems);
    // The last gem leaves (gems - 1) steps after the first and lands one flight later.
    float lastTick = 0.0f;
    // Keeps overwriting, so the last tick's time is left at the end; TimeOf would give the first.
    for (size_t i = 0; i < journal->Lines.size(); ++i) {
        if (journal->Lines[i] == "CounterTick") lastTick = journal->Times[i];
    }
    // With 3 gems this would be 0.1 + 0.4 + 0.05 * 2 + 0.5 = 1.1 seconds. The tolerance grows by a
    // frame per gem, as each step between gems may end up to a frame late.
    EXPECT_NEAR(lastTick - charged, SpreadDelay + FlyingDelay + FlyingStep * static_cast<float>(gems - 1) + FlyingTime,
                static_cast<float>(gems + 2) * frame);
    for (GemParticleView* gem : gate->Gems()) {
        EXPECT_FALSE(gem->IsShown());
        const Engine::Vector3 d = gem->GetTransform().Position() - context->Anchor->Position();
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.0f, 1e-3f) << "every gem reached the anchor";
    }
}

TEST_F(ChestGatesTest, GemsFlyButAreNotClaimedWhenTheHeroIsNotRunning) {
    ChestGateView* gate = Make(20);
    context->Model->HeroState = HeroState::Dead;
    Initialize();
    Load();
    Shoot(*gate);
    Seconds(2.0f);
    EXPECT_EQ(journal->Count("Claim Gem 20"), 0);
    EXPECT_EQ(journal->Count("CounterTick"), static_cast<int>(gate->Gems().size()));
}

TEST_F(ChestGatesTest, ARestartStopsTheBurstAndItsFlights) {
    ChestGateView* gate = Make(15);
    context->Model->HeroState = HeroState::Running;
    Initialize();
    Load();
    Shoot(*gate);
    // Lands between the explosion at 0.1 seconds and the claim at 0.5, even with the 8 frames that
    // Shoot has already run. The restart therefore finds the burst begun and nothing paid.
    Seconds(SpreadDelay + 0.1f);
    ASSERT_EQ(journal->Count("FireworksExplosion"), 1);
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(gate->_gemsContainer.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(ChestScale(*gate), 1.0f);
    Seconds(2.0f);
    EXPECT_EQ(journal->Count("Claim Gem 15"), 0);
    EXPECT_EQ(journal->Count("CounterTick"), 0);
    // The next run charges and pays again, once.
    journal->Clear();
    Shoot(*gate);
    Seconds(2.0f);
    EXPECT_EQ(journal->Count("Claim Gem 15"), 1);
}

TEST_F(ChestGatesTest, EveryHitPulsesTheChest) {
    ChestGateView* gate = Make(15);
    // With three hits needed, this one only pulses the chest; a charge would shrink it away.
    gate->SetChargeCapacity(3);
    context->ChestGates->PulseCurve = Engine::AnimationCurve({Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(1.0f, 1.4f)});
    Initialize();
    Load();
    Bullet* bullet = pools.Fire(Engine::Vector3(0.0f, 1.5f, 8.0f), Engine::Vector3(0.0f, 0.0f, 1.0f), Bullet::Speed, 10.0f);
    (void)bullet;
    Frames(4);
    EXPECT_GT(ChestScale(*gate), 1.0f);
    Seconds(0.3f);
    // The 0.2 second pulse is over and the chest keeps the curve's last value, 1.4. A curve meant
    // to leave the chest at its own size has to end at 1.
    EXPECT_NEAR(ChestScale(*gate), 1.4f, 1e-4f);
}

} // namespace
} // namespace Game::Tests
