/*
 * Checks the pose each obstacle kind gives its moving part, against tables worked out by hand.
 * Make builds a root with a child part, Initialize sets the inverted and flipped variants along
 * with the rest pose, and UpdatePosition then moves the part. Some movements depend on the phase
 * alone, while spins add up with the frame time, so tests of a spin run a frame first and reset
 * the rotation before measuring.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/run/obstacles/ObstacleKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game;
using Engine::Vector3;

namespace {

// One obstacle of a kind with its moving part, in a runtime stepping 1/60 s a frame.
class ObstaclePoses : public ::testing::Test {
protected:
    ObstaclePoses() { runtime.SetFrameDelta(1.0 / 60.0); }

    template <class View>
    View* Make() {
        // The part is a child of the root, so its local pose shows the movement apart from any
        // mirroring of the root.
        Engine::GameObject* root = Engine::GameObject::Create("Obstacle");
        Engine::GameObject* part = Engine::GameObject::Create("Part", &root->GetTransform());
        auto* view = root->AddComponent<View>();
        // Set before Initialize is called, as Initialize already poses the part.
        view->_transform = Engine::Handle<Engine::Transform>(&part->GetTransform());
        return view;
    }
    // Needs a view made by Make; without the handle there is no part to return.
    static Engine::Transform& PartOf(ObstacleView& view) { return *view._transform.Get(); }

    Engine::Runtime runtime;
};

// A rotation check that reads the same whatever the angle's sign convention of a read-back.
::testing::AssertionResult Turned(const Engine::Transform& part, const Vector3& euler) {
    // Compares the rotations themselves, so -90 and 270 degrees pass as the same turn. The Euler
    // angles read back further down serve just the failure message.
    const float angle = Engine::Rotation::Angle(part.LocalRotation(), Engine::Rotation::Euler(euler));
    if (angle < 0.01f) return ::testing::AssertionSuccess();
    const Vector3 actual = Engine::Rotation::ToEuler(part.LocalRotation());
    return ::testing::AssertionFailure() << "turned (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                                         << euler.x << ", " << euler.y << ", " << euler.z << ")";
}

// One row of a table: the inputs and the value they should give.
struct Pose {
    // Share of a step; the tables also use negative values.
    float Phase;
    bool Flipped;
    bool Inverted;
    // Degrees for the kinds that turn, a local x position for the rail column.
    float Expected;
};

std::string Name(const Pose& pose) {
    return "phase " + std::to_string(pose.Phase) + (pose.Flipped ? " flipped" : "") + (pose.Inverted ? " inverted" : "");
}

// The swing is 1 - |1 - 2|phase||. Phase 0.1 gives 1 - 0.8 = 0.2, 0.75 gives 1 - 0.5 = 0.5, and
// -0.9 gives 0.2 just as 0.9 does.
TEST(ObstacleSwing, RisesOverHalfAStepAndFallsBackTheSameOnBothSides) {
    const std::pair<float, float> table[] = {{0.0f, 0.0f},   {0.1f, 0.2f},   {0.25f, 0.5f},  {0.5f, 1.0f},
                                             {0.75f, 0.5f},  {0.9f, 0.2f},   {-0.25f, 0.5f}, {-0.5f, 1.0f},
                                             {-0.75f, 0.5f}, {-0.9f, 0.2f}};
    for (auto [phase, swing] : table) EXPECT_NEAR(ObstacleView::GetSwingTime(phase), swing, 1e-5f) << phase;
}

// The angle is 90 - 180 x swing: phase 0.1 has swing 0.2, so 90 - 36 = 54. Flipping changes the
// sign, while inverting changes nothing.
TEST_F(ObstaclePoses, TheAxeSwingsFromNinetyToMinusNinetyAndBack) {
    const Pose table[] = {
        {0.0f, false, false, 90.0f},   {0.1f, false, false, 54.0f},  {0.25f, false, false, 0.0f},
        {0.5f, false, false, -90.0f},  {0.75f, false, false, 0.0f},  {-0.25f, false, false, 0.0f},
        {-0.5f, false, false, -90.0f}, {0.0f, true, false, -90.0f},  {0.1f, true, false, -54.0f},
        {0.5f, true, false, 90.0f},    {0.25f, false, true, 0.0f},   {0.5f, false, true, -90.0f},
    };
    auto* axe = Make<ObstacleAxeView>();
    for (const Pose& pose : table) {
        // Mind the order: Initialize takes inverted first, whereas the rows of the table list
        // flipped first.
        axe->Initialize(pose.Inverted, pose.Flipped);
        axe->UpdatePosition(pose.Phase);
        EXPECT_TRUE(Turned(PartOf(*axe), {0.0f, 0.0f, pose.Expected})) << Name(pose);
    }
    // At rest it hangs as at phase 0.
    axe->Initialize(false, false);
    EXPECT_TRUE(Turned(PartOf(*axe), {0.0f, 0.0f, 90.0f}));
    axe->Initialize(false, true);
    EXPECT_TRUE(Turned(PartOf(*axe), {0.0f, 0.0f, -90.0f}));
    EXPECT_EQ(axe->GetFailType(), FailType::Axe);
}

TEST_F(ObstaclePoses, TheHammerStrikesAlongItsCurveAShiftedShareOfAStepAhead) {
    auto* hammer = Make<ObstacleHammerView>();
    // Range and curve are given here so that the expected angles do not hang on any authored
    // values.
    hammer->_angleRange = Corvane::DataTypes::FloatRange(-60.0f, 30.0f);
    // A linear curve returns its input, so p goes straight into the angle: p 0.2 gives -60 + 18 =
    // -42.
    hammer->_curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // angle = -60 + 90 x p, p = (phase, +1 when negative) + 0.7 (1.4 inverted), modulo 1.
    const Pose table[] = {
        {0.0f, false, false, 3.0f},    // p 0.7
        {0.0f, false, true, -24.0f},   // p 0.4
        {-0.3f, false, false, -24.0f}, // p fmod(0.7 + 0.7, 1) = 0.4
        {0.5f, false, false, -42.0f},  // p 0.2
        {0.2f, false, true, -6.0f},    // p 0.6
        {-0.3f, true, false, -24.0f},  // flipping mirrors the root, not the strike
    };
    for (const Pose& pose : table) {
        hammer->Initialize(pose.Inverted, pose.Flipped);
        hammer->UpdatePosition(pose.Phase);
        EXPECT_TRUE(Turned(PartOf(*hammer), {0.0f, 0.0f, pose.Expected})) << Name(pose);
    }
    // Rest: raised at the range's end, the start when inverted; flipped mirrors the root.
    hammer->Initialize(false, false);
    EXPECT_TRUE(Turned(PartOf(*hammer), {0.0f, 0.0f, 30.0f}));
    EXPECT_FLOAT_EQ(hammer->GetTransform().LocalScale().x, 1.0f);
    // Both flags at once: inverting picks the range's start of -60, and flipping shows just in the
    // root's scale of -1.
    hammer->Initialize(true, true);
    EXPECT_TRUE(Turned(PartOf(*hammer), {0.0f, 0.0f, -60.0f}));
    EXPECT_FLOAT_EQ(hammer->GetTransform().LocalScale().x, -1.0f);
    // A curve beyond 0..1 is held to the range.
    hammer->_curve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    // The curve now returns 3, which unlimited would give -60 + 270 = 210 degrees. Held to 1 it
    // gives the range's end, 30.
    hammer->Initialize(false, false);
    hammer->UpdatePosition(0.2f);
    EXPECT_TRUE(Turned(PartOf(*hammer), {0.0f, 0.0f, 30.0f}));
    EXPECT_EQ(hammer->GetFailType(), FailType::Hammer);
}

// The position is -2.5 + 5 x swing, with the sign changed when inverted: phase 0.1 gives -2.5 + 1
// = -1.5, or 1.5 inverted.
TEST_F(ObstaclePoses, TheRailColumnSlidesAcrossItsRailAndTurnsByTime) {
    const Pose table[] = {
        {0.0f, false, false, -2.5f}, {0.1f, false, false, -1.5f}, {0.25f, false, false, 0.0f},
        {0.5f, false, false, 2.5f},  {-0.5f, false, false, 2.5f}, {0.75f, false, false, 0.0f},
        {0.0f, false, true, 2.5f},   {0.1f, false, true, 1.5f},   {0.5f, false, true, -2.5f},
        {0.5f, true, false, 2.5f}, // flipping changes nothing
    };
    auto* rail = Make<ObstacleRailColumnView>();
    // Runs a frame so that the frame time the turning uses has been set.
    runtime.RunFrame();
    for (const Pose& pose : table) {
        rail->Initialize(pose.Inverted, pose.Flipped);
        rail->UpdatePosition(pose.Phase);
        EXPECT_NEAR(PartOf(*rail).LocalPosition().x, pose.Expected, 1e-5f) << Name(pose);
    }
    rail->Initialize(false, false);
    // The rest place is the end opposite to phase 0, the one that phase 0.5 reaches; inverting
    // swaps it too.
    EXPECT_FLOAT_EQ(PartOf(*rail).LocalPosition().x, 2.5f);
    rail->Initialize(true, false);
    EXPECT_FLOAT_EQ(PartOf(*rail).LocalPosition().x, -2.5f);
    // Each update turns it 150 degrees a second about its own up, inverted or not.
    PartOf(*rail).SetLocalRotation(Engine::IdentityRotation());
    // The table above has already turned the part, hence the reset to identity. The same phase
    // twice keeps the slide still while the turn adds up: 2 x 150 / 60 = 5 degrees.
    rail->UpdatePosition(0.3f);
    rail->UpdatePosition(0.3f);
    EXPECT_TRUE(Turned(PartOf(*rail), {0.0f, 2.0f * 150.0f * Engine::Time::DeltaTime(), 0.0f}));
    EXPECT_EQ(rail->GetFailType(), FailType::RailColumn);
}

TEST_F(ObstaclePoses, RotatorsMakeOneTurnPerStep) {
    const Pose single[] = {
        {0.0f, false, false, 0.0f},    {0.25f, false, false, 90.0f}, {0.5f, false, false, 180.0f},
        {-0.25f, false, false, -90.0f}, {-0.25f, true, false, 270.0f}, {0.25f, true, false, 90.0f},
        {0.5f, true, false, 0.0f},     {-0.25f, false, true, -90.0f},
    };
    auto* rotator = Make<ObstacleRotatorView>();
    // Unflipped the angle is 360 x phase; flipped it is 180 minus that, so phase -0.25 gives 180 +
    // 90 = 270. Inverting has no effect.
    for (const Pose& pose : single) {
        rotator->Initialize(pose.Inverted, pose.Flipped);
        rotator->UpdatePosition(pose.Phase);
        EXPECT_TRUE(Turned(PartOf(*rotator), {0.0f, pose.Expected, 0.0f})) << "rotator " << Name(pose);
    }
    // The double rotator runs a quarter turn further on.
    const Pose twin[] = {
        {0.0f, false, false, 90.0f}, {0.25f, false, false, 180.0f}, {-0.25f, false, false, 0.0f},
        {0.0f, true, false, 90.0f},  {0.25f, true, false, 0.0f},    {-0.25f, true, false, 180.0f},
    };
    auto* twinRotator = Make<ObstacleRotatorDoubleView>();
    // The angle is 90 + 360 x phase, and flipped 180 minus that: phase 0.25 gives 180, or 0 when
    // flipped.
    for (const Pose& pose : twin) {
        twinRotator->Initialize(pose.Inverted, pose.Flipped);
        twinRotator->UpdatePosition(pose.Phase);
        EXPECT_TRUE(Turned(PartOf(*twinRotator), {0.0f, pose.Expected, 0.0f})) << "double rotator " << Name(pose);
    }
    // At rest both kinds stand at 0, or at 180 when flipped; the double rotator's quarter turn
    // appears only once its position is updated.
    for (ObstacleView* view : std::vector<ObstacleView*>{rotator, twinRotator}) {
        view->Initialize(false, false);
        EXPECT_TRUE(Turned(PartOf(*view), {0.0f, 0.0f, 0.0f}));
        view->Initialize(false, true);
        EXPECT_TRUE(Turned(PartOf(*view), {0.0f, 180.0f, 0.0f}));
    }
    EXPECT_EQ(rotator->GetFailType(), FailType::Rotator);
    EXPECT_EQ(twinRotator->GetFailType(), FailType::RotatorDouble);
}

TEST_F(ObstaclePoses, TheColumnAndTheSawSpinByTimeWhateverThePhase) {
    auto* column = Make<ObstacleColumnView>();
    auto* saw = Make<ObstacleSawView>();
    runtime.RunFrame();
    // At 1/60 s a frame this is 2.5 degrees for one update.
    const float step = 150.0f * Engine::Time::DeltaTime();
    // With a step of zero the expected angles would all be 0, and the table would pass without any
    // spin.
    ASSERT_GT(step, 0.0f);
    // Expected spin of both kinds for one pair of flags, as the column answers to inverting and
    // the saw to flipping.
    struct Spin {
        bool Flipped;
        bool Inverted;
        float ColumnY; // degrees after two updates
        float SawZ;
        float SawScaleX;
    };
    const Spin table[] = {
        {false, false, 2.0f * step, 2.0f * step, 1.0f},
        {false, true, -2.0f * step, 2.0f * step, 1.0f},  // inverted turns the column back
        {true, false, 2.0f * step, -2.0f * step, -1.0f}, // flipped turns and mirrors the saw
    };
    for (const Spin& spin : table) {
        for (ObstacleView* view : std::vector<ObstacleView*>{column, saw}) {
            view->Initialize(spin.Inverted, spin.Flipped);
            // The spin builds on the current rotation, so each row has to start from identity.
            PartOf(*view).SetLocalRotation(Engine::IdentityRotation());
            // Two quite different phases, one of them negative; the part must still turn by two
            // equal steps.
            view->UpdatePosition(0.3f);
            view->UpdatePosition(-0.8f);
        }
        EXPECT_TRUE(Turned(PartOf(*column), {0.0f, spin.ColumnY, 0.0f}));
        EXPECT_TRUE(Turned(PartOf(*saw), {0.0f, 0.0f, spin.SawZ}));
        EXPECT_FLOAT_EQ(saw->GetTransform().LocalScale().x, spin.SawScaleX);
    }
    EXPECT_EQ(column->GetFailType(), FailType::Column);
    EXPECT_EQ(saw->GetFailType(), FailType::Saw);
}

TEST_F(ObstaclePoses, AKindWithoutAMovingPartMovesItsOwnObject) {
    // No part handle is set, so the pose must land on the root itself, with the same -90 at phase
    // 0.5 as in the axe's table.
    auto* axe = Engine::GameObject::Create("Axe")->AddComponent<ObstacleAxeView>();
    axe->Initialize(false, false);
    axe->UpdatePosition(0.5f);
    EXPECT_TRUE(Turned(axe->GetTransform(), {0.0f, 0.0f, -90.0f}));
}

} // namespace
