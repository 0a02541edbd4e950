/*
 * Checks the envelope that fades a shake in and out, then the shake that uses it. The envelope
 * maps seconds since the start to a strength from 0 to 1, and an impulse turns absolute time into
 * an offset scaled by its gains.
 */
#include "engine/camera/ImpulseDefinition.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ImpulseEnvelope, AttackSustainDecay) {
    ImpulseEnvelope e{0.2f, 0.3f, 0.5f, EnvelopeShape::Linear, EnvelopeShape::Linear};
    EXPECT_FLOAT_EQ(e.Duration(), 1.0f);
    struct Point {
        float T, Value;
    };
    // Attack ends at 0.2 s, the hold at 0.5 s and the decay at 1 s. At 0.75 s the decay is half
    // done, so the value is 0.5.
    for (const Point& p : {Point{-0.1f, 0.0f}, Point{0.0f, 0.0f}, Point{0.1f, 0.5f}, Point{0.2f, 1.0f}, Point{0.45f, 1.0f},
                           Point{0.75f, 0.5f}, Point{0.99f, 0.02f}, Point{1.0f, 0.0f}, Point{3.0f, 0.0f}}) {
        EXPECT_NEAR(e.Value(p.T), p.Value, 1e-5f) << p.T;
    }
    e.AttackShape = e.DecayShape = EnvelopeShape::Smooth;
    EXPECT_NEAR(e.Value(0.05f), 0.15625f, 1e-5f); // smoothstep(0.25)
    EXPECT_NEAR(e.Value(0.75f), 0.5f, 1e-5f);
    ImpulseEnvelope instant{0.0f, 0.1f, 0.0f};
    EXPECT_FLOAT_EQ(instant.Value(0.0f), 1.0f); // no attack: full at once
    EXPECT_FLOAT_EQ(instant.Value(0.1f), 0.0f);
}

TEST(Impulse, GainsScaleTheShake) {
    Impulse impulse;
    // A flat envelope keeps the strength at 1 for the whole second, so the gain checks below
    // compare the wave alone.
    impulse.Definition.TimeEnvelope = {0.0f, 1.0f, 0.0f};
    impulse.Velocity = Vector3(0, 1, 0);
    impulse.StartTime = 10.0;
    impulse.Phase = Vector3(0.3f);
    EXPECT_EQ(impulse.Offset(9.0), Vector3(0.0f));
    EXPECT_EQ(impulse.Offset(11.5), Vector3(0.0f));
    EXPECT_TRUE(impulse.IsOver(11.0));
    Vector3 base = impulse.Offset(10.4);
    EXPECT_EQ(base.x, 0.0f); // only along the velocity's axes
    EXPECT_NE(base.y, 0.0f);

    Impulse louder = impulse;
    louder.Definition.AmplitudeGain = 3.0f;
    EXPECT_FLOAT_EQ(louder.Offset(10.4).y, 3.0f * base.y);
    Impulse faster = impulse;
    faster.Definition.FrequencyGain = 2.0f;
    EXPECT_FLOAT_EQ(faster.Offset(10.2).y, base.y); // twice as fast: at half the time
}

} // namespace
} // namespace Engine
