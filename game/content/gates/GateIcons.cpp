/*
 * Draws the gates' small icons pixel by pixel, with no image files. Each icon function gives Paint
 * a colour and a distance function that is negative inside the shape; Paint samples it at pixel
 * centres and turns the result into fill, rim and soft edge. The shapes are convex polygons
 * measured by Polygon and joined by taking the smallest distance. Each call paints a new texture
 * and sprite, so a caller that wants to share one must keep it.
 */
#include "game/content/gates/GateIcons.h"

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace Game::Content::GateIcons {

namespace {

constexpr int Size = 64;

// Paints the pixels whose centre (in 0..1, y up) lies inside the shape, with a darker rim.
std::shared_ptr<Engine::Sprite> Paint(const std::string& name, const Engine::Color& color,
                                      const std::function<float(float, float)>& distance) {
    auto texture = std::make_shared<Engine::Texture2D>(Size, Size, Engine::Color::Clear());
    texture->Name = "GateIcon" + name;
    const Engine::Color rim(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1.0f);
    const float pixel = 1.0f / static_cast<float>(Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * pixel;
            // Rows count against v: row 0 gets a v of about 0.992, the top of the shape.
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) * pixel;
            const float d = distance(u, v);
            if (d > pixel) continue;
            // The edge is softened over two pixels: a distance of one pixel outside gives 0, the
            // outline itself 0.5, and one pixel inside 1.
            const float alpha = std::clamp((pixel - d) / (2.0f * pixel), 0.0f, 1.0f);
            // The rim reaches three pixels inwards, 3/64 or about 0.047 in shape units; anything
            // deeper gets the full colour.
            Engine::Color c = d > -3.0f * pixel ? rim : color;
            c.a = alpha;
            texture->SetPixel(x, y, c);
        }
    }
    texture->Apply();
    return Engine::Sprite::FromTexture(texture, static_cast<float>(Size));
}

// Signed distance to a convex polygon given counter-clockwise (negative inside).
float Polygon(float u, float v, std::initializer_list<std::pair<float, float>> points) {
    // The largest distance to any edge line wins, since being outside one edge is enough to be
    // outside a convex shape. Clockwise points would flip the signs, and two equal neighbours
    // would give an edge of length zero to divide by.
    float worst = -1e9f;
    const auto* begin = points.begin();
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        const auto [ax, ay] = begin[i];
        const auto [bx, by] = begin[(i + 1) % count];
        const float ex = bx - ax, ey = by - ay;
        const float length = std::sqrt(ex * ex + ey * ey);
        // Outward normal of a counter-clockwise edge.
        const float nx = ey / length, ny = -ex / length;
        worst = std::max(worst, (u - ax) * nx + (v - ay) * ny);
    }
    return worst;
}

} // namespace

std::shared_ptr<Engine::Sprite> Rate() {
    return Paint("Rate", {1.0f, 0.85f, 0.15f, 1.0f}, [](float u, float v) {
        // Each chevron is a lower and an upper bar meeting at its point.
        float d = 1e9f;
        for (float shift : {0.0f, 0.3f}) {
            // Subtracting the shift from u moves the chevron right: the first spans 0.12 to 0.58,
            // the second 0.42 to 0.88.
            const float x = u - shift;
            d = std::min(d, Polygon(x, v, {{0.12f, 0.1f}, {0.32f, 0.1f}, {0.58f, 0.5f}, {0.38f, 0.5f}}));
            d = std::min(d, Polygon(x, v, {{0.38f, 0.5f}, {0.58f, 0.5f}, {0.32f, 0.9f}, {0.12f, 0.9f}}));
        }
        return d;
    });
}

std::shared_ptr<Engine::Sprite> Damage() {
    return Paint("Damage", {0.95f, 0.25f, 0.2f, 1.0f}, [](float u, float v) {
        const float vertical = Polygon(u, v, {{0.5f, 0.04f}, {0.62f, 0.5f}, {0.5f, 0.96f}, {0.38f, 0.5f}});
        const float horizontal = Polygon(u, v, {{0.04f, 0.5f}, {0.5f, 0.38f}, {0.96f, 0.5f}, {0.5f, 0.62f}});
        // The smaller distance gives the union: a point belongs to the star when it lies in either
        // diamond.
        return std::min(vertical, horizontal);
    });
}

std::shared_ptr<Engine::Sprite> Resistance() {
    return Paint("Resistance", {0.25f, 0.55f, 1.0f, 1.0f}, [](float u, float v) {
        return Polygon(u, v, {{0.5f, 0.05f}, {0.88f, 0.45f}, {0.85f, 0.88f}, {0.5f, 0.95f}, {0.15f, 0.88f}, {0.12f, 0.45f}});
    });
}

std::shared_ptr<Engine::Sprite> Gem() {
    return Paint("Gem", {0.25f, 0.9f, 0.95f, 1.0f}, [](float u, float v) {
        return Polygon(u, v, {{0.5f, 0.06f}, {0.92f, 0.6f}, {0.75f, 0.86f}, {0.25f, 0.86f}, {0.08f, 0.6f}});
    });
}

std::shared_ptr<Engine::Sprite> Energy() {
    return Paint("Energy", {1.0f, 0.88f, 0.1f, 1.0f}, [](float u, float v) {
        const float top = Polygon(u, v, {{0.28f, 0.5f}, {0.5f, 0.5f}, {0.72f, 0.95f}, {0.45f, 0.95f}});
        const float bottom = Polygon(u, v, {{0.5f, 0.05f}, {0.72f, 0.55f}, {0.4f, 0.55f}});
        // This bar overlaps both halves of the bolt. At the height 0.5, where the top half begins,
        // its centre is 0.05 deep, just past the rim's 0.047, so no dark line is drawn there.
        const float middle = Polygon(u, v, {{0.28f, 0.45f}, {0.72f, 0.45f}, {0.72f, 0.58f}, {0.28f, 0.58f}});
        return std::min({top, bottom, middle});
    });
}

} // namespace Game::Content::GateIcons
