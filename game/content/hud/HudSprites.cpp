#include "game/content/hud/HudSprites.h"

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game::Content {
namespace {

using Engine::Color;
using Distance = std::function<float(float x, float y)>;

// Signed distances in pixels (negative inside), antialiased over a pixel; y grows upwards.
class Canvas {
public:
    explicit Canvas(int size) : _size(size), _pixels(static_cast<size_t>(size) * size, Color::Clear()) {}

    void Fill(const Distance& distance, const Color& color) {
        for (int y = 0; y < _size; ++y)
            for (int x = 0; x < _size; ++x) {
                const float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
                if (coverage > 0.0f) Over(_pixels[static_cast<size_t>(y) * _size + x], color, coverage);
            }
    }

    std::shared_ptr<Engine::Sprite> ToSprite(std::string_view path) const {
        auto texture = std::make_shared<Engine::Texture2D>(_size, _size, Color::Clear());
        texture->Name = std::string(path);
        for (int y = 0; y < _size; ++y)
            for (int x = 0; x < _size; ++x) texture->SetPixel(x, _size - 1 - y, _pixels[static_cast<size_t>(y) * _size + x]);
        texture->Apply();
        auto sprite = Engine::Sprite::FromTexture(texture);
        sprite->Name = std::string(path);
        return sprite;
    }

    float Size() const { return static_cast<float>(_size); }

private:
    static void Over(Color& dst, const Color& src, float coverage) {
        const float a = src.a * coverage;
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        dst.r = (src.r * a + dst.r * dst.a * (1.0f - a)) / outA;
        dst.g = (src.g * a + dst.g * dst.a * (1.0f - a)) / outA;
        dst.b = (src.b * a + dst.b * dst.a * (1.0f - a)) / outA;
        dst.a = outA;
    }

    int _size;
    std::vector<Color> _pixels;
};

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0f) * std::min(rx, ry);
}

float Box(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Convex polygon, counter-clockwise.
float Polygon(float x, float y, const std::vector<Engine::Vector2>& points) {
    float inside = -1e9f, outside = 1e9f;
    bool out = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const Engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
        const float ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
        const float side = ((x - a.x) * ey - (y - a.y) * ex) / len;
        inside = std::max(inside, side);
        if (side > 0.0f) {
            const float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (len * len), 0.0f, 1.0f);
            outside = std::min(outside, std::hypot(x - (a.x + ex * t), y - (a.y + ey * t)));
            out = true;
        }
    }
    return out ? outside : inside;
}

std::shared_ptr<Engine::Sprite> Egg(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    c.Fill([](float x, float y) { return Ellipse(x, y, 32, 30, 22, 28); }, Color(0.99f, 0.93f, 0.78f, 1.0f));
    c.Fill([](float x, float y) { return Circle(x, y, 24, 40, 5); }, Color(0.95f, 0.55f, 0.30f, 1.0f));
    c.Fill([](float x, float y) { return Circle(x, y, 40, 24, 6); }, Color(0.95f, 0.55f, 0.30f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Vexball(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    c.Fill([](float x, float y) { return Circle(x, y, 32, 32, 28); }, Color(0.56f, 0.26f, 0.86f, 1.0f));
    c.Fill([](float x, float y) { return std::max(Circle(x, y, 32, 32, 28), std::fabs(y - 32) - 4); }, Color(0.96f, 0.96f, 1.0f, 1.0f));
    c.Fill([](float x, float y) { return Circle(x, y, 32, 32, 9); }, Color(0.96f, 0.96f, 1.0f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Gem(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    c.Fill([](float x, float y) { return Polygon(x, y, {{32, 4}, {61, 40}, {49, 54}, {15, 54}, {3, 40}}); },
           Color(0.12f, 0.62f, 0.95f, 1.0f));
    c.Fill([](float x, float y) { return Polygon(x, y, {{32, 4}, {44, 40}, {20, 40}}); }, Color(0.55f, 0.86f, 1.0f, 1.0f));
    c.Fill([](float x, float y) { return Polygon(x, y, {{20, 40}, {44, 40}, {32, 54}}); }, Color(0.55f, 0.86f, 1.0f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Energy(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    // A bolt from two slanted halves.
    c.Fill([](float x, float y) { return Polygon(x, y, {{38, 62}, {14, 30}, {34, 30}}); }, Color(1.0f, 0.84f, 0.10f, 1.0f));
    c.Fill([](float x, float y) { return Polygon(x, y, {{30, 34}, {26, 2}, {50, 34}}); }, Color(1.0f, 0.84f, 0.10f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Key(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    const Color gold(0.98f, 0.72f, 0.16f, 1.0f);
    c.Fill([](float x, float y) { return std::fabs(Circle(x, y, 20, 42, 13)) - 5.0f; }, gold);
    c.Fill([](float x, float y) { return Polygon(x, y, {{28, 36}, {56, 8}, {61, 13}, {33, 41}}); }, gold);
    c.Fill([](float x, float y) { return Polygon(x, y, {{44, 20}, {50, 14}, {58, 22}, {52, 28}}); }, gold);
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> HandSprite(std::string_view path) {
    Canvas c(128);
    const Color skin(1.0f, 1.0f, 1.0f, 1.0f), rim(0.2f, 0.2f, 0.25f, 1.0f);
    // A pointing hand: the finger up, the fist under it; a dark rim so it reads on any road.
    auto hand = [](float x, float y) {
        const float finger = Box(x, y, 52, 86, 11, 34, 11);
        const float fist = Box(x, y, 62, 40, 32, 30, 16);
        return std::min(finger, fist);
    };
    c.Fill([hand](float x, float y) { return hand(x, y) - 4.0f; }, rim);
    c.Fill(hand, skin);
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> TapPointSprite(std::string_view path) {
    Canvas c(128);
    c.Fill([](float x, float y) { return std::fabs(Circle(x, y, 64, 64, 50)) - 6.0f; }, Color(1.0f, 1.0f, 1.0f, 0.9f));
    c.Fill([](float x, float y) { return Circle(x, y, 64, 64, 26); }, Color(1.0f, 1.0f, 1.0f, 0.5f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> RaysSprite(std::string_view path) {
    Canvas c(256);
    // Twelve soft wedges round the centre, white to be tinted.
    c.Fill(
        [](float x, float y) {
            const float dx = x - 128.0f, dy = y - 128.0f, r = std::hypot(dx, dy);
            const float sector = 2.0f * std::numbers::pi_v<float> / 12.0f;
            float a = std::fmod(std::atan2(dy, dx) + 2.0f * std::numbers::pi_v<float>, sector) - sector * 0.5f;
            const float wedge = std::fabs(a) * r - r * 0.09f;
            return std::max(wedge, r - 124.0f);
        },
        Color(1.0f, 1.0f, 1.0f, 0.8f));
    return c.ToSprite(path);
}

enum class PointKind { Regular, Boss, Bonus, Gym };

std::shared_ptr<Engine::Sprite> Point(std::string_view path, PointKind kind, bool active) {
    const int size = active ? HudSprites::ActivePointSize : HudSprites::PointSize;
    Canvas c(size);
    const float h = c.Size() * 0.5f;
    Color face;
    switch (kind) {
        case PointKind::Regular: face = Color(0.26f, 0.74f, 0.40f, 1.0f); break;
        case PointKind::Boss: face = Color(0.86f, 0.20f, 0.22f, 1.0f); break;
        case PointKind::Bonus: face = Color(0.98f, 0.72f, 0.14f, 1.0f); break;
        case PointKind::Gym: face = Color(0.24f, 0.50f, 0.92f, 1.0f); break;
    }
    const Color rim(0.10f, 0.10f, 0.14f, 1.0f);
    if (active) c.Fill([h](float x, float y) { return Circle(x, y, h, h, h - 1.0f); }, Color::White());
    const float r = active ? h - 8.0f : h - 2.0f;
    c.Fill([h, r](float x, float y) { return Circle(x, y, h, h, r); }, rim);
    c.Fill([h, r](float x, float y) { return Circle(x, y, h, h, r - 5.0f); }, face);
    if (kind == PointKind::Boss) {
        // A crown: a band under three spikes (each part convex).
        c.Fill([h](float x, float y) { return Box(x, y, h, h - 8, 18, 7, 2); }, Color::White());
        for (float dx : {-12.0f, 0.0f, 12.0f})
            c.Fill([h, dx](float x, float y) { return Polygon(x, y, {{h + dx - 7, h - 2}, {h + dx + 7, h - 2}, {h + dx, h + 16}}); },
                   Color::White());
    } else if (kind == PointKind::Bonus) {
        // A chest: the box and its lid, a light clasp.
        c.Fill([h](float x, float y) { return Box(x, y, h, h - 5, 17, 11, 3); }, Color(0.55f, 0.32f, 0.10f, 1.0f));
        c.Fill([h](float x, float y) { return Box(x, y, h, h + 9, 17, 6, 5); }, Color(0.70f, 0.42f, 0.14f, 1.0f));
        c.Fill([h](float x, float y) { return Box(x, y, h, h + 1, 4, 5, 1); }, Color::White());
    } else if (kind == PointKind::Gym) {
        c.Fill([h](float x, float y) { return std::min(Box(x, y, h, h, 16, 4, 2), std::min(Box(x, y, h - 16, h, 4, 11, 2), Box(x, y, h + 16, h, 4, 11, 2))); },
               Color::White());
    }
    return c.ToSprite(path);
}

} // namespace

std::shared_ptr<Engine::Sprite> HudSprites::Paint(std::string_view path) {
    if (path == EggIcon) return Egg(path);
    if (path == VexballIcon) return Vexball(path);
    if (path == GemIcon) return Gem(path);
    if (path == EnergyIcon) return Energy(path);
    if (path == KeyIcon) return Key(path);
    if (path == Hand) return HandSprite(path);
    if (path == TapPoint) return TapPointSprite(path);
    if (path == Rays) return RaysSprite(path);
    if (path == RegularPoint) return Point(path, PointKind::Regular, false);
    if (path == RegularPointActive) return Point(path, PointKind::Regular, true);
    if (path == BossPoint) return Point(path, PointKind::Boss, false);
    if (path == BossPointActive) return Point(path, PointKind::Boss, true);
    if (path == BonusPoint) return Point(path, PointKind::Bonus, false);
    if (path == BonusPointActive) return Point(path, PointKind::Bonus, true);
    if (path == GymPoint) return Point(path, PointKind::Gym, false);
    if (path == GymPointActive) return Point(path, PointKind::Gym, true);
    throw std::invalid_argument("No HUD sprite \"" + std::string(path) + "\".");
}

void HudSprites::Register() {
    for (std::string_view path : All) {
        std::string name(path);
        Engine::Resources::RegisterFactory<Engine::Sprite>(name, [name] { return Paint(name); });
    }
}

} // namespace Game::Content
