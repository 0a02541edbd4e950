/*
 * Converts points between world, viewport and screen space, using the transform's position and
 * rotation, the vertical field of view and the pixel size. Screen conversions scale to or from
 * viewport coordinates and leave the projection to the viewport methods. Rays come from
 * unprojecting a point on the near plane. The camera lookups scan the current world's list on each
 * call, so nothing is cached here.
 */
#include "engine/scene/Camera.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/World.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Camera::Camera() = default;
Camera::Camera(const Camera& other) = default;
Camera::~Camera() = default;

int Camera::PixelWidth() const { return _pixelWidth > 0 ? _pixelWidth : Screen::Width(); }
int Camera::PixelHeight() const { return _pixelHeight > 0 ? _pixelHeight : Screen::Height(); }

void Camera::SetPixelSize(int width, int height) {
    // Zero is kept for "follow the screen", so an explicit size is at least 1. This also keeps
    // Aspect from dividing by an explicit height of zero.
    _pixelWidth = std::max(1, width);
    _pixelHeight = std::max(1, height);
}

void Camera::ResetPixelSize() { _pixelWidth = _pixelHeight = 0; }

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The pose maps camera space to world space, rotating first and then translating; its inverse
    // is the view.
    Matrix4x4 pose = glm::translate(Matrix4x4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(pose);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(FieldOfView * Mathf::Deg2Rad, Aspect(), NearClipPlane, FarClipPlane);
}

namespace {
float SafeDepth(float z) {
    // A point level with the camera would divide by zero in the projection. The sign is kept, so
    // -1e-8 becomes -1e-7 and stays on the side behind the camera.
    if (std::fabs(z) < 1e-7f) return z < 0.0f ? -1e-7f : 1e-7f;
    return z;
}
} // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    float tanHalf = std::tan(FieldOfView * 0.5f * Mathf::Deg2Rad);
    float z = SafeDepth(local.z);
    // At 60 degrees tanHalf is about 0.577, so at z = 10 the view reaches 5.77 up from its center:
    // a local y of 5.77 gives 0.5 + 0.5 = 1, the top edge. The z returned is the unclamped depth,
    // negative behind the camera.
    return {0.5f + 0.5f * local.x / (z * tanHalf * Aspect()), 0.5f + 0.5f * local.y / (z * tanHalf), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& t = GetTransform();
    float tanHalf = std::tan(FieldOfView * 0.5f * Mathf::Deg2Rad);
    float z = viewport.z;
    // Exact reverse of the projection above, so both must change together. With z = 0 every
    // viewport point lands on the camera's position.
    Vector3 local((viewport.x - 0.5f) * 2.0f * z * tanHalf * Aspect(), (viewport.y - 0.5f) * 2.0f * z * tanHalf, z);
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, NearClipPlane});
    Vector3 direction = origin - GetTransform().Position();
    // With a near plane of 0 the origin is the camera's own position and the difference has no
    // length, so the forward axis is used.
    return Ray(origin, glm::dot(direction, direction) > 0.0f ? direction : GetTransform().Forward());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), 0.0f});
}

Camera* Camera::Main() {
    World* world = World::TryCurrent();
    if (!world) return nullptr;
    for (Camera* camera : world->_cameras)
        if (camera->IsActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    // Cleared before the world check, so a caller's reused list holds no old pointers when there
    // is no world.
    out.clear();
    World* world = World::TryCurrent();
    if (!world) return;
    for (Camera* camera : world->_cameras)
        if (camera->IsActiveAndEnabled()) out.push_back(camera);
}

} // namespace Engine
