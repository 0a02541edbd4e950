/*
 * Checks which evo gates the hero can cross, what a crossing raises and how the arrow and the gate
 * move. A field gate is open from the load, while a chargeable one keeps its field collider off
 * and its track collider on until bullets have charged it, and then swaps them. Crossings are fed
 * to the field's trigger by hand, and their events are read from the journal. The swing is
 * compared with the formula, computed again from the settings and the hero's distance in the
 * model.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text3D.h"
#include "game/run/gates/TriggerComponent.h"
#include "tests/game/run/gates/GatesTestScene.h"

#include <cmath>

namespace Game::Tests {
namespace {

class EvoGatesTest : public GatesTest {
protected:
    // Set before the context is initialized, and read again by the swing test, so its expected
    // values follow these numbers.
    EvoGatesTest() {
        EvoGatesSettings& settings = *context->EvoGates;
        settings.ArrowAmplitudeY = 0.2f;
        settings.ArrowSpeedY = 4.0f;
        settings.ActivationDuration = 0.3f;
        settings.MovingSpeed = 1.2f;
        settings.DistanceOffset = 0.5f;
        settings.MaxMovingOffset = 1.5f;
    }

    EvoGateView* Make(EvoGateType type, int capacity, float z = 10.0f) {
        EvoGateView* gate = factory->Instantiate<EvoGateView>();
        gate->SetType(type);
        gate->SetChargeCapacity(capacity);
        gate->SetTransform(Engine::Vector3(0.0f, 0.0f, z), Engine::IdentityRotation());
        return gate;
    }
    // The hero crossing the field: what its trigger hears when the physics reports the contact.
    void Cross(EvoGateView& gate) { gate._fieldTrigger.Get()->OnTriggerEnter(*heroCollider); }
    // Cross calls the trigger directly and does not depend on the physics finding a contact, so
    // whether the hero could really touch the field is asked here, from its collider.
    static bool FieldOpen(EvoGateView& gate) { return gate._fieldTrigger.Get()->Collider()->IsEnabled(); }
    static float ArrowY(EvoGateView& gate) { return gate._arrowTransform.Get()->LocalPosition().y; }
};

TEST_F(EvoGatesTest, UpgradeAndDowngradeFieldsActAtEveryCrossing) {
    EvoGateView* up = Make(EvoGateType::Upgrade, 0, 10.0f);
    EvoGateView* down = Make(EvoGateType::Downgrade, 0, 20.0f);
    Initialize();
    Load();
    EXPECT_TRUE(FieldOpen(*up));
    EXPECT_FALSE(up->_counterObject.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(down->_arrowTransform.Get()->LocalEulerAngles().z, 180.0f) << "the downgrade arrow points down";
    EXPECT_FLOAT_EQ(up->_arrowTransform.Get()->LocalEulerAngles().z, 0.0f);
    Cross(*up);
    Cross(*up);
    Cross(*down);
    EXPECT_EQ(journal->Lines,
              (std::vector<std::string>{"Upgrade", "EvoGatePassed", "Upgrade", "EvoGatePassed", "Downgrade"}));
    // Only the hero crosses a field.
    Engine::GameObject* other = Engine::GameObject::Create("Monster");
    other->SetTag("Monster");
    // Two crossings upward gave two lines each and the one downward gave one, so the journal stays
    // at 5 if the tag keeps the monster out.
    up->_fieldTrigger.Get()->OnTriggerEnter(*other->AddComponent<Engine::SphereCollider>());
    EXPECT_EQ(journal->Lines.size(), 5u);
    // Open gates bob their arrows from the load.
    Frames(10);
    EXPECT_NE(ArrowY(*up), 0.0f);
    context->DispatchEvent(LevelEvents::Clear);
    // After Clear the trigger can still be called, but the crossing raises nothing: the count is
    // still 5.
    Cross(*up);
    EXPECT_EQ(journal->Lines.size(), 5u);
}

TEST_F(EvoGatesTest, AChargeableGateOpensOnlyOnceChargedAndClosesAgainOnRestart) {
    EvoGateView* gate = Make(EvoGateType::Chargeable, 2);
    Initialize();
    Load();
    EXPECT_FALSE(FieldOpen(*gate)) << "an uncharged gate cannot be crossed";
    EXPECT_TRUE(gate->_trackTrigger.Get()->Collider()->IsEnabled());
    EXPECT_TRUE(gate->_counterObject.Get()->ActiveSelf());
    EXPECT_EQ(gate->_counterText.Get()->Text(), "<sprite=0>2");
    Frames(10);
    EXPECT_EQ(ArrowY(*gate), 0.0f) << "the arrow is still while the gate waits";
    Shoot(*gate);
    EXPECT_EQ(gate->_counterText.Get()->Text(), "<sprite=0>1");
    // Drops what the first hit left, so the comparison below holds just the charging hit: the
    // general event comes first and the evo gate's own follows it.
    journal->Clear();
    Shoot(*gate);
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"GateCharged", "EvoGateCharged"}));
    EXPECT_TRUE(FieldOpen(*gate));
    EXPECT_FALSE(gate->_trackTrigger.Get()->Collider()->IsEnabled()) << "bullets pass an open gate";
    EXPECT_NE(ArrowY(*gate), 0.0f) << "a charged gate's arrow bobs";
    journal->Clear();
    Cross(*gate);
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"Upgrade", "EvoGatePassed"}));
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(FieldOpen(*gate));
    EXPECT_TRUE(gate->_trackTrigger.Get()->Collider()->IsEnabled());
    EXPECT_EQ(gate->_counterText.Get()->Text(), "<sprite=0>2");
}

TEST_F(EvoGatesTest, AMovableGateSwingsInPhaseWithTheHerosDistance) {
    EvoGateView* gate = Make(EvoGateType::Upgrade, 0, 30.0f);
    gate->SetMovable(true);
    Initialize();
    Load();
    EXPECT_NEAR(gate->Distance, 30.0f, 1e-3f);
    const EvoGatesSettings& settings = *context->EvoGates;
    // The gate is centred when the hero is 0.5 before it, at 29.5. At 30 the offset is 1.5 *
    // sin(-0.6), about -0.85, and at 29 it is about +0.85; at 10 the same sine has simply gone
    // through more turns.
    for (float hero : {30.0f, 10.0f, 29.0f}) {
        context->Model->HeroDistance = hero;
        Frames(1);
        const float expected = settings.MaxMovingOffset * std::sin((30.0f - settings.DistanceOffset - hero) * settings.MovingSpeed);
        EXPECT_NEAR(gate->_gateTransform.Get()->LocalPosition().x, expected, 1e-3f) << hero;
    }
    // Inverting mirrors the swing: at distance 30 the offset is now about +0.85 instead of -0.85.
    gate->_isInverted = true;
    context->Model->HeroDistance = 30.0f;
    Frames(1);
    EXPECT_NEAR(gate->_gateTransform.Get()->LocalPosition().x,
                -settings.MaxMovingOffset * std::sin(-settings.DistanceOffset * settings.MovingSpeed), 1e-3f);
}

} // namespace
} // namespace Game::Tests
