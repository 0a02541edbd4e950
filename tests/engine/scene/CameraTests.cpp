/*
 * Checks how a camera converts points between world, viewport and pixel space, and how the main
 * camera is picked when several exist. Each test builds a Runtime before any object, so the camera
 * lookups begin with no cameras at all. The first test places one camera and compares its
 * conversions with hand-worked values; the second changes tags, enabled state and active state
 * step by step and asks for the main camera after each change.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraTest, ProjectionsRoundTripAndCentreMapsToTheMiddle) {
    Runtime runtime;
    GameObject* object = GameObject::Create("Camera");
    Camera* camera = object->AddComponent<Camera>();
    object->GetTransform().SetPosition({0, 10, -10});
    object->GetTransform().SetEulerAngles({30, 20, 0});
    EXPECT_EQ(camera->PixelWidth(), 540);
    EXPECT_EQ(camera->PixelHeight(), 960);

    // A point 7 units along the view axis lands in the middle whatever the camera's tilt. The z
    // result carries the distance, 7, and pixels are the viewport fractions times 540 and 960.
    Vector3 ahead = object->GetTransform().Position() + object->GetTransform().Forward() * 7.0f;
    ExpectNear(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 7.0f});
    ExpectNear(camera->WorldToScreenPoint(ahead), {270.0f, 480.0f, 7.0f});

    Vector3 world{3, 2, 8};
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);

    // The top edge of the view at distance d lies d * tan(fov / 2) above the axis.
    object->GetTransform().SetEulerAngles({0, 0, 0});
    object->GetTransform().SetPosition({0, 0, 0});
    // The field of view is vertical, so the half width is the half height times the aspect, 540 /
    // 960 = 0.5625 here.
    float d = 10.0f, halfHeight = d * std::tan(glm::radians(camera->FieldOfView * 0.5f));
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 1.0f, d}), {0, halfHeight, d});
    ExpectNear(camera->ViewportToWorldPoint({1.0f, 0.5f, d}), {halfHeight * camera->Aspect(), 0, d});

    // The ray starts on the near plane, not at the camera's own position.
    Ray ray = camera->ScreenPointToRay({270, 480, 0});
    ExpectNear(ray.Origin, {0, 0, camera->NearClipPlane});
    ExpectNear(ray.Direction, {0, 0, 1});

    // Clip space: a point on the axis at the far plane maps to depth 1.
    Vector4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vector4(0, 0, camera->FarClipPlane, 1);
    EXPECT_NEAR(clip.z / clip.w, 1.0f, 1e-4f);

    Screen::SetSize(1080, 1920);
    EXPECT_EQ(camera->PixelWidth(), 1080);
}

TEST(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    Runtime runtime;
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* untagged = GameObject::Create("plain");
    untagged->AddComponent<Camera>();
    GameObject* first = GameObject::Create("first");
    first->SetTag("MainCamera");
    Camera* a = first->AddComponent<Camera>();
    GameObject* second = GameObject::Create("second");
    second->SetTag("MainCamera");
    Camera* b = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), b);
    // Deactivating the object rules its camera out just as disabling the component does.
    second->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    a->SetEnabled(true);
    // The camera is enabled again first, so only its destruction explains the null. AllCameras
    // then holds just the untagged one, because the second object is still inactive.
    Object::DestroyImmediate(first);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

} // namespace
