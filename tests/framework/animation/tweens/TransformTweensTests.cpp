/*
 * Applies scale, position, rotation and shake tweens to a crate and reads its local transform
 * back. The tweens sit on another object and reach the crate through their target, with time set
 * directly. Rotation results are compared with a tolerance, because angles pass through a
 * conversion and come back with rounding error.
 */
#include "TweenTestFixture.h"

#include "framework/animation/Easing.h"
#include "framework/animation/tweens/TransformTweens.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"

using namespace Corvane::Animation;
using namespace TweenTesting;
using Engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "axis " << i;
}

class TransformTweensTest : public TweenTest {
protected:
    template <class T>
    T* Tween() {
        T* tween = object->AddComponent<T>();
        tween->SetTarget(&transform);
        tween->SetTimings(1.0f, 0.0f);
        return tween;
    }
    Engine::Transform& transform = Engine::GameObject::Create("crate")->GetTransform();
};

TEST_F(TransformTweensTest, ScaleAndPositionFollowTheEasedValue) {
    auto* scale = Tween<TweenScale>();
    // One number drives the three axes: halfway from 1 to 3 is 2.
    scale->SetValue(1.0f, 3.0f);
    scale->UpdateTime(0.5f);
    EXPECT_EQ(transform.LocalScale(), Vector3(2.0f));
    EXPECT_EQ(scale->GetSceneObject(), &transform.GetGameObject());

    auto* vector = Tween<TweenScaleVector>();
    vector->SetValues({1.0f, 1.0f, 1.0f}, {2.0f, 3.0f, 5.0f});
    vector->UpdateTime(0.5f);
    EXPECT_EQ(transform.LocalScale(), Vector3(1.5f, 2.0f, 3.0f));

    auto* position = Tween<TweenPosition>();
    position->SetValues({0.0f, 0.0f, 0.0f}, {4.0f, -2.0f, 8.0f});
    position->UpdateTime(0.25f);
    EXPECT_EQ(transform.LocalPosition(), Vector3(1.0f, -0.5f, 2.0f));
}

TEST_F(TransformTweensTest, OvershootingEasingsPassTheEnd) {
    auto* scale = Tween<TweenScale>();
    scale->SetEasing(Corvane::Animation::DataTypes::EasingType::BackOut);
    scale->SetValue(0.0f, 1.0f);
    scale->UpdateTime(0.5f);
    // The overshoot is applied as it is, so scale goes past its end value of 1.
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.375f);
}

TEST_F(TransformTweensTest, RotationTurnsEachAngleTheShortestWay) {
    auto* rotation = Tween<TweenRotation>();
    // From 350 to 10 the short way is +20 degrees, so halfway is 360, read as 0. Plain blending
    // would give 180.
    rotation->SetValues({0.0f, 350.0f, 0.0f}, {90.0f, 10.0f, 0.0f});
    rotation->UpdateTime(0.5f);
    ExpectNear(Engine::Rotation::ToEuler(transform.LocalRotation()), {45.0f, 0.0f, 0.0f});
    rotation->UpdateTime(1.0f);
    ExpectNear(Engine::Rotation::ToEuler(transform.LocalRotation()), {90.0f, 10.0f, 0.0f});
}

TEST_F(TransformTweensTest, ShakesSwingOneAngleAndDieOut) {
    transform.SetLocalEulerAngles({10.0f, 0.0f, 20.0f});
    auto* shakeY = Tween<TweenShakeRotationY>();
    EXPECT_EQ(shakeY->Amplitude(), 10.0f);
    EXPECT_EQ(shakeY->ShakeCycles(), 4);
    // The swing fades with the remaining time: (1 - 0.125) x 10 x 1 = 8.75. At time 1 the factor
    // is 0, which brings the angle back to 0.
    shakeY->UpdateTime(0.125f); // sin(4 pi / 8) = 1
    ExpectNear(transform.LocalEulerAngles(), {10.0f, 8.75f, 20.0f});
    shakeY->UpdateTime(1.0f);
    ExpectNear(transform.LocalEulerAngles(), {10.0f, 0.0f, 20.0f});

    // Fresh angles with y at 30 and z at 0 show that the second shake swings z and leaves x and y
    // alone.
    transform.SetLocalEulerAngles({10.0f, 30.0f, 0.0f});
    auto* shakeZ = Tween<TweenShakeRotationZ>();
    shakeZ->SetAmplitude(20.0f);
    shakeZ->SetShakeCycles(2);
    shakeZ->UpdateTime(0.75f); // sin(1.5 pi) = -1: 0.25 x 20 x -1 = -5, read back as 355
    ExpectNear(transform.LocalEulerAngles(), {10.0f, 30.0f, 355.0f});
}

} // namespace
