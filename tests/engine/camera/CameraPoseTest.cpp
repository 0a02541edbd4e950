/*
 * Checks camera blending in two steps: a blend definition turns elapsed seconds into a weight from
 * 0 to 1, and that weight then mixes two poses.
 */
#include "engine/camera/CameraPose.h"

#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(CameraBlendDefinition, WeightsFollowTheStyle) {
    struct Case {
        CameraBlendStyle Style;
        float Elapsed, Expected;
    };
    // Durations are 2 s, so EaseInOut at 0.5 s has t = 0.25 and gives 3t² - 2t³ = 0.15625. Times
    // outside the blend clamp to 0 or 1.
    for (const Case& c : {Case{CameraBlendStyle::Linear, 0.5f, 0.25f}, Case{CameraBlendStyle::EaseInOut, 1.0f, 0.5f},
                          Case{CameraBlendStyle::EaseInOut, 0.5f, 0.15625f}, Case{CameraBlendStyle::EaseIn, 1.0f, 0.25f},
                          Case{CameraBlendStyle::EaseOut, 1.0f, 0.75f}, Case{CameraBlendStyle::Linear, 5.0f, 1.0f},
                          Case{CameraBlendStyle::Linear, -1.0f, 0.0f}, Case{CameraBlendStyle::Cut, 0.0f, 1.0f}}) {
        CameraBlendDefinition blend{c.Style, 2.0f};
        EXPECT_FLOAT_EQ(blend.Weight(c.Elapsed), c.Expected) << static_cast<int>(c.Style) << " " << c.Elapsed;
    }
    // A zero duration counts as a cut, so the weight is full at once with no division by zero.
    CameraBlendDefinition zero{CameraBlendStyle::Linear, 0.0f};
    EXPECT_TRUE(zero.IsCut());
    EXPECT_FLOAT_EQ(zero.Weight(0.0f), 1.0f);
}

TEST(CameraPose, BlendsPositionRotationAndLens) {
    CameraPose a{{0, 0, 0}, IdentityRotation(), 40.0f};
    CameraPose b{{10, 0, 0}, Rotation::Euler(0, 90, 0), 60.0f};
    CameraPose mid = CameraPose::Blend(a, b, 0.5f);
    EXPECT_EQ(mid.Position, Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(mid.FieldOfView, 50.0f);
    EXPECT_NEAR(Rotation::Angle(mid.Rotation, Rotation::Euler(0, 45, 0)), 0.0f, 1e-2f);
    // Weights above 1 stop at the second pose.
    EXPECT_EQ(CameraPose::Blend(a, b, 2.0f).Position, b.Position);
}

} // namespace
} // namespace Engine
