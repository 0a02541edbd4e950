/*
 * Rasterises shapes given as signed distances into a pixel buffer and turns the buffer into a
 * texture or sprite. Shape and Cut visit every pixel, sample the distance at its centre and
 * convert it to a coverage from 0 to 1. Shape blends a colour by that amount, while Cut lowers the
 * alpha. Each call changes the buffer at once, so the order of calls decides what lies on top, and
 * a Cut leaves later shapes whole. The free functions below supply common distances.
 */
#include "game/content/paint/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

namespace Game::Paint {

using Engine::Color;

namespace {

// Source-over blending with colours not premultiplied by alpha, hence the division by outA. White
// at half coverage over a clear pixel stays pure white with alpha 0.5, so edges don't darken.
void Blend(Color& dst, const Color& src, float coverage) {
    const float a = src.a * coverage;
    const float outA = a + dst.a * (1.0f - a);
    // Both layers are fully transparent; dividing by outA would fail.
    if (outA <= 0.0f) return;
    dst.r = (src.r * a + dst.r * dst.a * (1.0f - a)) / outA;
    dst.g = (src.g * a + dst.g * dst.a * (1.0f - a)) / outA;
    dst.b = (src.b * a + dst.b * dst.a * (1.0f - a)) / outA;
    dst.a = outA;
}

// Spreads the edge over one pixel: a distance of -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

} // namespace

SpriteCanvas::SpriteCanvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, Color::Clear()) {}

void SpriteCanvas::Shape(const Distance& distance, const Color& color) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const float coverage = Coverage(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            if (coverage > 0.0f) Blend(_pixels[static_cast<size_t>(y) * _width + x], color, coverage);
        }
}

void SpriteCanvas::Shape(const Distance& distance, const Fill& fill) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float coverage = Coverage(distance(px, py));
            if (coverage > 0.0f) Blend(_pixels[static_cast<size_t>(y) * _width + x], fill(px, py), coverage);
        }
}

void SpriteCanvas::Cut(const Distance& distance) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const float coverage = Coverage(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // Only alpha changes. The colour left in a fully cut pixel has no effect on later
            // blends, which weight it by that alpha.
            _pixels[static_cast<size_t>(y) * _width + x].a *= 1.0f - coverage;
        }
}

std::shared_ptr<Engine::Texture2D> SpriteCanvas::ToTexture(const std::string& name) const {
    auto texture = std::make_shared<Engine::Texture2D>(_width, _height, Color::Clear());
    texture->Name = name;
    // Texture rows run from the top.
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) texture->SetPixel(x, _height - 1 - y, _pixels[static_cast<size_t>(y) * _width + x]);
    texture->Apply();
    return texture;
}

std::shared_ptr<Engine::Sprite> SpriteCanvas::ToSprite(std::string_view path, Engine::Vector4 border) const {
    auto sprite = Engine::Sprite::FromTexture(ToTexture(std::string(path)));
    sprite->Name = std::string(path);
    sprite->Border = border;
    return sprite;
}

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // Measures from the box shrunk by r, whose corners are the centres of the rounding arcs.
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root handles points beyond the shrunk box, the min term those inside it. At the centre
    // of a box with hw 4, hh 22 and r 3, qx is -1 and qy -19, giving 0 - 1 - 3 = -4, the distance
    // to the nearer side.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scales to a unit circle and back by the smaller radius, so it reads short along the longer
    // axis: with radii 20 and 10, a point 2 pixels beyond the long end gives 1.
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry);
}

float Polygon(float x, float y, std::initializer_list<Engine::Vector2> points) {
    return Polygon(x, y, std::vector<Engine::Vector2>(points));
}

// Inside, the largest of the negative side values belongs to the nearest edge. Outside, only the
// edges the point lies beyond are measured, and the nearest wins. Neighbouring points must differ,
// since the edge length is a divisor.
float Polygon(float x, float y, const std::vector<Engine::Vector2>& points) {
    float inside = -1e9f;
    float outside = 0.0f;
    bool out = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const Engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len = std::sqrt(ex * ex + ey * ey);
        const float side = ((x - a.x) * ey - (y - a.y) * ex) / len; // > 0: right of the edge, outside
        inside = std::max(inside, side);
        if (side > 0.0f) {
            // Clamping keeps the nearest point on the edge itself, so past a corner the distance
            // is taken to that corner.
            const float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (len * len), 0.0f, 1.0f);
            const float d = std::hypot(x - (a.x + ex * t), y - (a.y + ey * t));
            outside = out ? std::min(outside, d) : d;
            out = true;
        }
    }
    return out ? outside : inside;
}

} // namespace Game::Paint
