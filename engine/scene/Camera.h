#pragma once

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

// A perspective camera: plain data that rendering draws from and the camera rig writes
// (pose on the transform, FieldOfView here). Enabled is the component's SetEnabled/IsEnabled.
//
// Coordinates: viewport (0,0) bottom-left to (1,1) top-right, z = distance in world units in
// front of the camera along its forward axis; screen points are viewport points times the pixel
// size, with the same z.
class Camera : public Behaviour<Camera> {
public:
    float FieldOfView = 60.0f; // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    Color ClearColor{0.19215687f, 0.3019608f, 0.4745098f, 1.0f};
    // Cameras draw in ascending depth; the last one drawn is on top.
    float Depth = 0.0f;

    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The screen's pixel size unless an explicit size is set (render targets, tests).
    int PixelWidth() const;
    int PixelHeight() const;
    void SetPixelSize(int width, int height);
    void ResetPixelSize();
    float Aspect() const;

    // World to camera space: left-handed, the camera looks along +z (no scale).
    Matrix4x4 ViewMatrix() const;
    // Camera space to OpenGL clip space (depth -1..1).
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The first enabled camera, on an object active in the hierarchy and tagged "MainCamera",
    // in order of creation; null when there is none.
    static Camera* Main();
    // Every enabled camera on an active object, in order of creation.
    static std::vector<Camera*> AllCameras();
    // The same into a list the caller keeps (cleared first).
    static void AllCameras(std::vector<Camera*>& out);

private:
    int _pixelWidth = 0;
    int _pixelHeight = 0;
};

} // namespace Engine
