/*
 * Takes gun gates through hits, hero crossings and level events, and checks the counter text, the
 * colour, the wall and the lines left in the journal. A gate is built from a type, a step and a
 * starting charge; its total is charge times step, and a hit adds one charge. Gates are made
 * before Load and their text is read after it.
 */
#include "engine/render/Renderer.h"
#include "engine/render/Text3D.h"
#include "tests/game/run/gates/GatesTestScene.h"

namespace Game::Tests {
namespace {

class GunGatesTest : public GatesTest {
protected:
    GunGateView* Make(GunGateType type, float step, int capacity) {
        GunGateView* gate = factory->Instantiate<GunGateView>();
        gate->SetType(type);
        gate->SetUpgradeStep(step);
        gate->SetChargeCapacity(capacity);
        gate->SetTransform(Engine::Vector3(0.0f, 0.0f, 10.0f), Engine::IdentityRotation());
        return gate;
    }
    static std::string Text(const GunGateView& gate) { return gate._counterText.Get()->Text(); }
    static bool IsRed(const GunGateView& gate) { return gate.meshRenderer.Get()->SharedMaterial() == gate.redMaterial; }
    // A whole crossing: the exit follows the enter, and the journal is compared after both.
    void Leave(GunGateView& gate) {
        gate.OnTriggerEnter(*heroCollider);
        gate.OnTriggerExit(*heroCollider);
    }
};

TEST_F(GunGatesTest, ANegativeDamageGateTurnsGreenFromZeroAndPaysItsTotalWhenTheHeroLeaves) {
    GunGateView* gate = Make(GunGateType::Damage, 0.1f, -5);
    Initialize();
    Load();
    EXPECT_EQ(Text(*gate), "<sprite=1>-0.50");
    EXPECT_EQ(gate->_stepText.Get()->Text(), "0.10");
    EXPECT_TRUE(IsRed(*gate));
    EXPECT_TRUE(gate->_damageParent.Get()->ActiveSelf());
    EXPECT_FALSE(gate->_rateParent.Get()->ActiveSelf());
    // The charge climbs from -5 to 0, one per hit, so the total goes from -0.50 to 0.00 and the
    // red is gone at zero, not first above it.
    for (int i = 0; i < 5; ++i) Shoot(*gate);
    EXPECT_EQ(Text(*gate), "<sprite=1>0.00");
    EXPECT_FALSE(IsRed(*gate)) << "zero is green";
    Shoot(*gate);
    Shoot(*gate);
    EXPECT_EQ(Text(*gate), "<sprite=1>0.20");
    gate->OnTriggerEnter(*heroCollider);
    EXPECT_FALSE(gate->wallMeshRenderer.Get()->GetGameObject().ActiveSelf()) << "the wall opens for the hero";
    gate->OnTriggerExit(*heroCollider);
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"GunGatePassed", "GunDamageUpgrade 0.20"}));
    // Once per run: leaving again pays nothing, until the restart.
    Leave(*gate);
    // The journal was not cleared, so a size of 2 means that the second crossing added no line.
    EXPECT_EQ(journal->Lines.size(), 2u);
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_TRUE(gate->wallMeshRenderer.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(Text(*gate), "<sprite=1>-0.50");
    journal->Clear();
    Leave(*gate);
    // A negative total is paid as it stands; just a zero one is held back. The hits of the first
    // run no longer count.
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"GunGatePassed", "GunDamageUpgrade -0.50"}));
}

TEST_F(GunGatesTest, EachTypeUpgradesItsOwnAndAZeroTotalWaitsForAHit) {
    struct Case {
        GunGateType Type;
        const char* Text;
        const char* Upgrade;
    };
    const Case table[] = {{GunGateType::Rate, "<sprite=0>0.00", "GunRateUpgrade 0.25"},
                          {GunGateType::Damage, "<sprite=1>0.00", "GunDamageUpgrade 0.25"},
                          {GunGateType::Resistance, "<sprite=2>0.00", "ResistanceUpgrade 0.25"}};
    Initialize();
    for (const Case& row : table) {
        GunGateView* gate = Make(row.Type, 0.25f, 0);
        Load();
        journal->Clear();
        EXPECT_EQ(Text(*gate), row.Text);
        Leave(*gate);
        EXPECT_TRUE(journal->Lines.empty()) << "a zero total pays nothing and the gate stays open to pay";
        Shoot(*gate);
        Leave(*gate);
        EXPECT_EQ(journal->Lines, (std::vector<std::string>{"GunGatePassed", row.Upgrade}));
        // The level is cleared before the factory, so the next row starts without this row's gate.
        context->DispatchEvent(LevelEvents::Clear);
        factory->Clear();
    }
}

} // namespace
} // namespace Game::Tests
