/*
 * Fires pooled bullets at gates and checks how the counter, the charge and the resets behave for
 * the different kinds of gate. Each hit goes from the bullet through the counting controllers to
 * the gate's counter text and signals, and a completed charge reaches the journal as GateCharged.
 * Most checks compare that journal with the gate's own state. Gates are made through the factory,
 * and they count from the Loaded event until Clear.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/render/Text3D.h"
#include "tests/game/run/gates/GatesTestScene.h"

namespace Game::Tests {
namespace {

class ChargeableGatesTest : public GatesTest {
protected:
    ChargeableGatesTest() {
        // Both animations are shorter than the 0.4 seconds the tests wait, so by then a pulse
        // (0.2) or a hide (0.3) has run to its end.
        context->Counting->CounterPulseDuration = 0.2f;
        context->Counting->CounterHideDuration = 0.3f;
        context->Counting->CounterPulseCurve =
            Engine::AnimationCurve({Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(0.5f, 1.3f), Engine::Keyframe(1.0f, 1.0f)});
    }

    static std::string Text(const ChargeableGate& gate) { return gate._counterText.Get()->Text(); }
    static float CounterScale(const ChargeableGate& gate) { return gate._counterText.Get()->GetTransform().LocalScale().x; }

    // The gate's own signals, heard behind the controllers (added after the load).
    void Listen(ChargeableGate& gate) {
        // The text is read while the signal is being raised, so the line shows that the counter
        // was already updated when the listeners heard of it.
        gate.CounterChanged.AddListener([this](ChargeableGate* const& changed) { journal->Add("CounterChanged " + Text(*changed)); });
        gate.Charged.AddListener([this](ChargeableGate* const&) { journal->Add("Charged"); });
    }
};

TEST_F(ChargeableGatesTest, PooledBulletsCountAGateDownAndChargeItOnce) {
    MonsterGateView* gate = Gate<MonsterGateView>(10.0f, 3);
    Initialize();
    Load();
    Listen(*gate);
    EXPECT_EQ(Text(*gate), "3");
    for (int i = 0; i < 3; ++i) {
        Bullet* bullet = Shoot(*gate);
        EXPECT_FALSE(bullet->IsInFlight()) << "the gate stops every bullet";
    }
    // Every new value first, then the charge: the counting controller's GateCharged runs before
    // the listeners added after it.
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"CounterChanged 2", "CounterChanged 1", "CounterChanged 0",
                                                        "GateCharged", "Charged"}));
    EXPECT_TRUE(gate->IsCharged());
    EXPECT_TRUE(gate->_chargedFX.Get()->IsPlaying());
    // The counter shrinks away (the hide replaced the pulse of the same hit).
    Seconds(0.4f);
    EXPECT_NEAR(CounterScale(*gate), 0.0f, 1e-4f);
    // A fourth bullet is stopped and changes nothing.
    journal->Clear();
    // The journal was emptied just before, so a repeated "CounterChanged 0" or a second charge
    // from this bullet would show up in the counts below.
    Bullet* late = Shoot(*gate);
    EXPECT_FALSE(late->IsInFlight());
    EXPECT_EQ(Text(*gate), "0");
    EXPECT_EQ(journal->Count("CounterChanged 0"), 0);
    EXPECT_EQ(journal->Count("GateCharged"), 0);
}

TEST_F(ChargeableGatesTest, LoadedAndRestartBringTheFullCapacityBackAndCountAgain) {
    MonsterGateView* gate = Gate<MonsterGateView>(10.0f, 2);
    Initialize();
    Load();
    Shoot(*gate);
    Shoot(*gate);
    ASSERT_TRUE(gate->IsCharged());
    // Both passes begin with a charged gate: the two shots above charge it for Restart, and the
    // two shots at the end of that pass charge it for Loaded.
    for (const auto& reset : {&LevelEvents::Restart, &LevelEvents::Loaded}) {
        // Within the counter's hide: the reset ends it, the counter stays shown.
        context->DispatchEvent(*reset);
        // A hide that had survived the reset would have brought the scale to 0 by now, since 0.4
        // seconds is longer than its 0.3.
        Seconds(0.4f);
        EXPECT_EQ(Text(*gate), "2");
        EXPECT_FLOAT_EQ(CounterScale(*gate), 1.0f);
        EXPECT_TRUE(gate->IsNotCharged());
        journal->Clear();
        Shoot(*gate);
        Shoot(*gate);
        EXPECT_EQ(journal->Count("GateCharged"), 1);
    }
}

TEST_F(ChargeableGatesTest, AGunGateCountsUpWithoutEndAndIsNeverCharged) {
    GunGateView* gate = Gate<GunGateView>(10.0f, 0);
    gate->SetUpgradeStep(1.0f);
    Initialize();
    Load();
    for (int i = 0; i < 5; ++i) Shoot(*gate);
    EXPECT_EQ(gate->Counter(), 5);
    // Five hits at a step of 1.0 give 5.0. The capacity of 0 does not make this kind charge at the
    // first hit, as it does for a chest.
    EXPECT_FLOAT_EQ(gate->GetTotalUpgrade(), 5.0f);
    EXPECT_EQ(journal->Count("GateCharged"), 0);
}

TEST_F(ChargeableGatesTest, ACapacityOfZeroOrLessIsChargedByTheFirstHitAndStaysCharged) {
    Initialize();
    for (int capacity : {0, -3}) {
        ChestGateView* gate = Gate<ChestGateView>(10.0f, capacity);
        // A capacity of -3 reads as 0, not as -3, even before the load.
        EXPECT_EQ(gate->Counter(), 0) << capacity;
        Load();
        journal->Clear();
        Shoot(*gate);
        EXPECT_EQ(journal->Count("GateCharged"), 1) << capacity;
        // The counter never went below 0, so the gate reads as charged after its charge.
        EXPECT_TRUE(gate->IsCharged()) << capacity;
        EXPECT_EQ(Text(*gate), "0") << capacity;
        // The run is cleared while the gate still exists, and then the factory is emptied, so the
        // next capacity is tested with a single gate.
        context->DispatchEvent(LevelEvents::Clear);
        factory->Clear();
    }
}

TEST_F(ChargeableGatesTest, AfterTheClearingBulletsAreStillStoppedButNotCounted) {
    MonsterGateView* gate = Gate<MonsterGateView>(10.0f, 3);
    Initialize();
    Load();
    context->DispatchEvent(LevelEvents::Clear);
    Bullet* bullet = Shoot(*gate);
    EXPECT_FALSE(bullet->IsInFlight());
    EXPECT_EQ(Text(*gate), "3");
    EXPECT_TRUE(journal->Lines.empty());
}

TEST_F(ChargeableGatesTest, TheRootCountsEveryKindAndSeesTheGatesOfEachLoad) {
    Initialize();
    // Made after the controllers: the live lists give each load its own gates.
    MonsterGateView* monster = Gate<MonsterGateView>(10.0f, 1);
    EvoGateView* evo = Gate<EvoGateView>(20.0f, 1);
    // An evo gate is counted here because of this type, so it has to be set before the load
    // collects the gates.
    evo->SetType(EvoGateType::Chargeable);
    ChestGateView* chest = Gate<ChestGateView>(30.0f, 1);
    Load();
    std::vector<const ChargeableGate*> counted;
    for (const auto& child : context->Root().Children()) {
        if (auto* root = dynamic_cast<ChargeableGatesRootController*>(child.get())) {
            for (const auto& kind : root->Children()) {
                // The pointer cast above skips the root's siblings of other kinds, while this
                // reference cast throws if a child of the counting root is not a counting
                // controller.
                for (ChargeableGate* gate : dynamic_cast<ChargeableGatesController&>(*kind).Gates()) counted.push_back(gate);
            }
        }
    }
    // The order is compared too: monster, evo, chest.
    EXPECT_EQ(counted, (std::vector<const ChargeableGate*>{monster, evo, chest}));
    for (ChargeableGate* gate : std::vector<ChargeableGate*>{monster, evo, chest}) Shoot(*gate);
    EXPECT_EQ(journal->Count("GateCharged"), 3);
}

} // namespace
} // namespace Game::Tests
