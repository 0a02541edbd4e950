/*
 * Turns debug shapes into line segments and hands them to the current RenderSystem with their
 * duration. Ray and Box both end in Line, which drops everything while the shared flag is off.
 */
#include "engine/render/DebugDraw.h"

#include "engine/render/RenderSystem.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<bool> enabled{false};
}

bool DebugDraw::Enabled() { return enabled; }
void DebugDraw::SetEnabled(bool value) { enabled = value; }

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color, float duration) {
    if (!enabled) return;
    if (auto* system = RenderSystem::TryCurrent()) system->AddDebugLine({from, to, color}, duration);
    else RenderSystem::Current().AddDebugLine({from, to, color}, duration);
}

void DebugDraw::Ray(const Vector3& origin, const Vector3& direction, const Color& color, float duration) {
    Line(origin, origin + direction, color, duration);
}

void DebugDraw::Box(const Vector3& center, const Vector3& size, const Quaternion& rotation, const Color& color,
                    float duration) {
    if (!enabled) return;
    Vector3 h = size * 0.5f;
    Vector3 c[8];
    // The three bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        c[i] = center + rotation * Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Each edge joins two corners whose numbers differ in one bit, four edges per axis.
    const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (auto& e : edges) Line(c[e[0]], c[e[1]], color, duration);
}

} // namespace Engine
