/*
 * A small software rasterizer for rigs, with a parallel projection: x and y are scaled onto the
 * pixels and z serves only for depth. Begin sizes and clears the buffers, Draw may then run for
 * several rigs against the same depth buffer, and Outline comes last because it works from the
 * finished silhouette. Pixel alpha is the link between them: Draw writes 1 where a surface lies,
 * and Outline reads it as coverage. Bounds needs no buffers and can run at any time.
 */
#include "game/content/monsters_sprites/RigRasterizer.h"

#include "engine/math/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters/RigRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

namespace {

// A direction in view space, towards the upper left and the viewer. It has unit length, so its dot
// product with a unit normal stays within -1 to 1.
const Engine::Vector3& Light() {
    static const Engine::Vector3 light = glm::normalize(Engine::Vector3(-0.45f, 0.65f, 0.6f));
    return light;
}

// Each active part with the matrix that takes its mesh into view space.
template <class F>
void ForEachPart(const RigRenderer& rig, const Engine::Matrix4x4& toView, F&& f) {
    for (const RigRenderer::Part& part : rig.Parts()) {
        const Engine::Transform* bone = part.Bone.Get();
        if (!bone || !part.Mesh || !bone->GetGameObject().ActiveInHierarchy()) continue;
        f(*part.Mesh, toView * bone->LocalToWorldMatrix());
    }
}

} // namespace

void RigRasterizer::Begin(int width, int height) {
    _width = width;
    _height = height;
    const size_t count = static_cast<size_t>(width) * height;
    _pixels.assign(count, Engine::Color::Clear());
    // The lowest float lets the first surface at a pixel pass the depth test, even at a negative
    // z.
    _depth.assign(count, std::numeric_limits<float>::lowest());
}

bool RigRasterizer::Bounds(const RigRenderer& rig, const Engine::Matrix4x4& toView, Engine::Vector3& low, Engine::Vector3& high) {
    bool any = false;
    ForEachPart(rig, toView, [&](const Engine::Mesh& mesh, const Engine::Matrix4x4& matrix) {
        for (const Engine::Vector3& vertex : mesh.Vertices) {
            const Engine::Vector3 p(matrix * Engine::Vector4(vertex, 1.0f));
            // The first vertex replaces what the caller passed in, so old values cannot widen the
            // box; if there is no vertex at all, low and high stay untouched.
            low = any ? glm::min(low, p) : p;
            high = any ? glm::max(high, p) : p;
            any = true;
        }
    });
    return any;
}

void RigRasterizer::Draw(const RigRenderer& rig, const Engine::Matrix4x4& toView, float pixelsPerUnit, Engine::Vector2 centre) {
    const float halfW = _width * 0.5f, halfH = _height * 0.5f;
    ForEachPart(rig, toView, [&](const Engine::Mesh& mesh, const Engine::Matrix4x4& matrix) {
        // Each vertex once (a vertex is shared by several triangles).
        _transformed.resize(mesh.Vertices.size());
        for (size_t i = 0; i < mesh.Vertices.size(); ++i) _transformed[i] = Engine::Vector3(matrix * Engine::Vector4(mesh.Vertices[i], 1.0f));
        // Leftover indices that do not make a full triangle are ignored: 7 indices give two
        // triangles.
        for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
            Engine::Vector3 v[3];
            Engine::Color c[3];
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                const uint32_t index = mesh.Indices[i + k];
                // One bad index drops the whole triangle instead of reading past the transformed
                // vertices.
                if (index >= _transformed.size()) {
                    valid = false;
                    break;
                }
                v[k] = _transformed[index];
                c[k] = index < mesh.Colors.size() ? mesh.Colors[index] : Engine::Color::White();
            }
            if (!valid) continue;
            Engine::Vector3 normal = glm::cross(v[1] - v[0], v[2] - v[0]);
            const float length = glm::length(normal);
            // A collapsed triangle has no normal to divide by its length. The others get one flat
            // shade, from 0.55 when edge-on to the light up to 1.0 when square to it.
            if (length <= 1e-12f) continue;
            // Both faces lit alike: some primitives wind either way.
            const float shade = 0.55f + 0.45f * std::fabs(glm::dot(normal / length, Light()));
            Engine::Vector3 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = Engine::Vector3((v[k].x - centre.x) * pixelsPerUnit + halfW, (v[k].y - centre.y) * pixelsPerUnit + halfH, v[k].z);
            // Twice the signed area. Its sign follows the winding, and so do the numerators of the
            // weights below, so dividing makes the weights positive inside for either winding. For
            // corners (0,0), (4,0), (0,4) it is 16, and the pixel centre (0.5,0.5) gets the
            // weights 0.75, 0.125 and 0.125.
            const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
            if (std::fabs(area) < 1e-8f) continue;
            // The box is clipped to the picture; for a triangle wholly outside, a start ends up
            // beyond its end and the loops do not run.
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
            const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
            const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    const float w0 = ((p[1].x - px) * (p[2].y - py) - (p[1].y - py) * (p[2].x - px)) / area;
                    const float w1 = ((p[2].x - px) * (p[0].y - py) - (p[2].y - py) * (p[0].x - px)) / area;
                    const float w2 = 1.0f - w0 - w1;
                    // A weight of exactly zero counts as inside, so a pixel centre on an edge
                    // shared by two triangles is not left as a gap.
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                    const float z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
                    const size_t at = static_cast<size_t>(y) * _width + x;
                    // At equal depth the surface drawn first stays.
                    if (z <= _depth[at]) continue; // the nearer surface (larger z) wins
                    _depth[at] = z;
                    _pixels[at] = Engine::Color((w0 * c[0].r + w1 * c[1].r + w2 * c[2].r) * shade,
                                                (w0 * c[0].g + w1 * c[1].g + w2 * c[2].g) * shade,
                                                (w0 * c[0].b + w1 * c[1].b + w2 * c[2].b) * shade, 1.0f);
                }
        }
    });
}

void RigRasterizer::Outline(int width, Engine::Color color) {
    // Grow the silhouette by `width` pixels, rows then columns; the new pixels take the colour.
    const size_t count = _pixels.size();
    _mask.assign(count, 0);
    // A second buffer, because the column pass would otherwise read its own marks and spread them
    // on down the picture. With width 2, one lone pixel becomes a 5 by 5 square, cut off at the
    // picture's borders.
    _grown.assign(count, 0);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            if (_pixels[static_cast<size_t>(y) * _width + x].a <= 0.0f) continue;
            for (int nx = std::max(0, x - width); nx <= std::min(_width - 1, x + width); ++nx) _mask[static_cast<size_t>(y) * _width + nx] = 1;
        }
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            if (!_mask[static_cast<size_t>(y) * _width + x]) continue;
            for (int ny = std::max(0, y - width); ny <= std::min(_height - 1, y + width); ++ny) _grown[static_cast<size_t>(ny) * _width + x] = 1;
        }
    // Only clear pixels are filled, so the outline lies outside the figure and in its holes
    // without covering drawn surfaces.
    for (size_t i = 0; i < count; ++i)
        if (_grown[i] && _pixels[i].a <= 0.0f) _pixels[i] = color;
}

} // namespace Game
