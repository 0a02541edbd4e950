#include "game/content/popups/PopupSprites.h"

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::Color;
using Distance = std::function<float(float, float)>;

// Signed distances in pixels (negative inside), antialiased over one pixel, y up.
class Canvas {
public:
    Canvas() : _pixels(static_cast<size_t>(PopupSprites::Size) * PopupSprites::Size, Color::Clear()) {}

    void Shape(const Distance& distance, const Color& color) {
        for (int y = 0; y < PopupSprites::Size; ++y)
            for (int x = 0; x < PopupSprites::Size; ++x) {
                const float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                Color& dst = _pixels[static_cast<size_t>(y) * PopupSprites::Size + x];
                const float a = color.a * coverage;
                const float outA = a + dst.a * (1.0f - a);
                dst.r = (color.r * a + dst.r * dst.a * (1.0f - a)) / outA;
                dst.g = (color.g * a + dst.g * dst.a * (1.0f - a)) / outA;
                dst.b = (color.b * a + dst.b * dst.a * (1.0f - a)) / outA;
                dst.a = outA;
            }
    }

    std::shared_ptr<Engine::Sprite> ToSprite(std::string_view path) const {
        const int size = PopupSprites::Size;
        auto texture = std::make_shared<Engine::Texture2D>(size, size, Color::Clear());
        texture->Name = std::string(path);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) texture->SetPixel(x, size - 1 - y, _pixels[static_cast<size_t>(y) * size + x]);
        texture->Apply();
        auto sprite = Engine::Sprite::FromTexture(texture);
        sprite->Name = std::string(path);
        return sprite;
    }

private:
    std::vector<Color> _pixels;
};

float Box(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A ring between two radii, limited to the right half (x > cx): the sound waves.
float Arc(float x, float y, float cx, float cy, float r, float width) {
    const float ring = std::fabs(std::hypot(x - cx, y - cy) - r) - width * 0.5f;
    const float angle = std::atan2(y - cy, x - cx);
    const float side = (std::fabs(angle) - 0.8f) * r; // the arc spans +-46 degrees
    return std::max(ring, side);
}

float Triangle(float x, float y, Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c) {
    // Distance to a counter-clockwise triangle (exact outside to within a pixel: enough here).
    float inside = -1e9f;
    const Engine::Vector2 points[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const Engine::Vector2 p = points[i], q = points[(i + 1) % 3];
        const float ex = q.x - p.x, ey = q.y - p.y, len = std::hypot(ex, ey);
        inside = std::max(inside, ((x - p.x) * ey - (y - p.y) * ex) / len);
    }
    return inside;
}

// A slash across the icon: the "off" mark.
float Slash(float x, float y) {
    const float d = std::fabs((x - 64.0f) + (y - 64.0f)) / std::sqrt(2.0f) - 6.0f;
    return std::max(d, Disc(x, y, 64, 64, 58));
}

const Color Ink = Color::White();
const Color Off(0.95f, 0.30f, 0.25f, 1.0f);

std::shared_ptr<Engine::Sprite> Chest(std::string_view path) {
    Canvas c;
    const Color wood(0.62f, 0.36f, 0.16f, 1.0f), dark(0.40f, 0.22f, 0.09f, 1.0f), gold(1.0f, 0.80f, 0.20f, 1.0f);
    c.Shape([](float x, float y) { return Box(x, y, 64, 44, 54, 32, 8); }, dark);
    c.Shape([](float x, float y) { return Box(x, y, 64, 46, 49, 27, 6); }, wood);
    c.Shape([](float x, float y) { return Box(x, y, 64, 90, 54, 20, 14); }, dark);
    c.Shape([](float x, float y) { return Box(x, y, 64, 91, 49, 16, 11); }, wood);
    c.Shape([](float x, float y) { return Box(x, y, 64, 66, 56, 4, 2); }, gold);
    c.Shape([](float x, float y) { return Box(x, y, 64, 62, 10, 13, 3); }, gold);
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> GaugeArrow(std::string_view path) {
    Canvas c;
    // Points up; the pivot is the hub at the bottom centre.
    c.Shape([](float x, float y) { return Triangle(x, y, {64, 124}, {50, 24}, {78, 24}); }, Ink);
    c.Shape([](float x, float y) { return Disc(x, y, 64, 20, 16); }, Ink);
    c.Shape([](float x, float y) { return Disc(x, y, 64, 20, 7); }, Color(0.20f, 0.22f, 0.30f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Speaker(std::string_view path, bool on) {
    Canvas c;
    c.Shape([](float x, float y) { return Box(x, y, 30, 64, 14, 18, 3); }, Ink);
    c.Shape([](float x, float y) { return std::max(Triangle(x, y, {24, 64}, {66, 22}, {66, 106}), -(x - 26.0f)); }, Ink);
    if (on) {
        c.Shape([](float x, float y) { return Arc(x, y, 62, 64, 26, 8); }, Ink);
        c.Shape([](float x, float y) { return Arc(x, y, 62, 64, 46, 8); }, Ink);
    } else {
        c.Shape(Slash, Off);
    }
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Phone(std::string_view path, bool on) {
    Canvas c;
    c.Shape([](float x, float y) { return Box(x, y, 64, 64, 24, 44, 8); }, Ink);
    c.Shape([](float x, float y) { return Box(x, y, 64, 66, 17, 32, 3); }, Color(0.20f, 0.22f, 0.30f, 1.0f));
    if (on) {
        for (float side : {-1.0f, 1.0f}) {
            c.Shape([side](float x, float y) { return Box(x, y, 64 + side * 36, 64, 3.5f, 16, 3); }, Ink);
            c.Shape([side](float x, float y) { return Box(x, y, 64 + side * 50, 64, 3.5f, 10, 3); }, Ink);
        }
    } else {
        c.Shape(Slash, Off);
    }
    return c.ToSprite(path);
}

} // namespace

std::shared_ptr<Engine::Sprite> PopupSprites::Paint(std::string_view path) {
    if (path == Chest) return Game::Chest(path);
    if (path == GaugeArrow) return Game::GaugeArrow(path);
    if (path == SoundOn) return Speaker(path, true);
    if (path == SoundOff) return Speaker(path, false);
    if (path == VibrationOn) return Phone(path, true);
    if (path == VibrationOff) return Phone(path, false);
    throw std::invalid_argument("No popup sprite \"" + std::string(path) + "\".");
}

void PopupSprites::Register() {
    for (std::string_view path : All) {
        std::string name(path);
        Engine::Resources::RegisterFactory<Engine::Sprite>(name, [name] { return Paint(name); });
    }
}

} // namespace Game
