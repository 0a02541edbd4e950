#include "game/content/kit/KitSprites.h"

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::Color;

// A small painter over signed distances in pixels (negative inside), antialiased over one
// pixel; later shapes are laid over earlier ones. y grows upwards from the bottom.
class Painter {
public:
    Painter(int width, int height) : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, Color::Clear()) {}

    using Distance = std::function<float(float x, float y)>;

    void Shape(const Distance& distance, const Color& color) {
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                Blend(_pixels[static_cast<size_t>(y) * _width + x], color, coverage);
            }
    }
    // Clears what the shape covers (holes).
    void Cut(const Distance& distance) {
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                Color& p = _pixels[static_cast<size_t>(y) * _width + x];
                p.a *= 1.0f - coverage;
            }
    }

    std::shared_ptr<Engine::Texture2D> ToTexture(const std::string& name) const {
        auto texture = std::make_shared<Engine::Texture2D>(_width, _height, Color::Clear());
        texture->Name = name;
        // Texture rows run from the top.
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) texture->SetPixel(x, _height - 1 - y, _pixels[static_cast<size_t>(y) * _width + x]);
        texture->Apply();
        return texture;
    }

private:
    static void Blend(Color& dst, const Color& src, float coverage) {
        float a = src.a * coverage;
        float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        dst.r = (src.r * a + dst.r * dst.a * (1.0f - a)) / outA;
        dst.g = (src.g * a + dst.g * dst.a * (1.0f - a)) / outA;
        dst.b = (src.b * a + dst.b * dst.a * (1.0f - a)) / outA;
        dst.a = outA;
    }

    int _width, _height;
    std::vector<Color> _pixels;
};

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float CircleAt(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Distance to a convex polygon given counter-clockwise (negative inside).
float Polygon(float x, float y, const std::vector<Engine::Vector2>& points) {
    float inside = -1e9f;
    float outside = 0.0f;
    bool out = false;
    for (size_t i = 0; i < points.size(); ++i) {
        Engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
        float ex = b.x - a.x, ey = b.y - a.y;
        float len = std::sqrt(ex * ex + ey * ey);
        float side = ((x - a.x) * ey - (y - a.y) * ex) / len; // > 0: right of the edge (outside for CCW)
        inside = std::max(inside, side);
        if (side > 0.0f) {
            float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (len * len), 0.0f, 1.0f);
            float dx = x - (a.x + ex * t), dy = y - (a.y + ey * t);
            float d = std::sqrt(dx * dx + dy * dy);
            outside = out ? std::min(outside, d) : d;
            out = true;
        }
    }
    return out ? outside : inside;
}

std::shared_ptr<Engine::Sprite> ToSprite(const Painter& painter, std::string_view path, Engine::Vector4 border = Engine::Vector4(0.0f)) {
    auto sprite = Engine::Sprite::FromTexture(painter.ToTexture(std::string(path)));
    sprite->Name = std::string(path);
    sprite->Border = border;
    return sprite;
}

// A rounded panel: a darker rim, the face and a soft band of light along its top.
std::shared_ptr<Engine::Sprite> Panel(std::string_view path, Color face, Color rim) {
    const float s = KitSprites::PanelSize, c = s * 0.5f;
    Painter p(KitSprites::PanelSize, KitSprites::PanelSize);
    p.Shape([=](float x, float y) { return RoundedBox(x, y, c, c, c - 1.0f, c - 1.0f, 30.0f); }, rim);
    p.Shape([=](float x, float y) { return RoundedBox(x, y, c, c + 2.0f, c - 5.0f, c - 7.0f, 26.0f); }, face);
    Color light = Color(std::min(face.r + 0.12f, 0.92f), std::min(face.g + 0.12f, 0.92f), std::min(face.b + 0.12f, 0.92f), 1.0f);
    p.Shape([=](float x, float y) { return std::max(RoundedBox(x, y, c, c + 2.0f, c - 5.0f, c - 7.0f, 26.0f), s * 0.62f - y); },
            light);
    float b = static_cast<float>(KitSprites::PanelBorder);
    return ToSprite(p, path, Engine::Vector4(b, b, b, b));
}

std::shared_ptr<Engine::Sprite> Circle(std::string_view path) {
    const float c = KitSprites::IconSize * 0.5f;
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    p.Shape([=](float x, float y) { return CircleAt(x, y, c, c, c - 2.0f); }, Color::White());
    return ToSprite(p, path);
}

std::shared_ptr<Engine::Sprite> Gear(std::string_view path) {
    const float c = KitSprites::IconSize * 0.5f;
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    p.Shape([=](float x, float y) { return CircleAt(x, y, c, c, 40.0f); }, Color::White());
    for (int tooth = 0; tooth < 8; ++tooth) {
        float angle = static_cast<float>(tooth) * std::numbers::pi_v<float> / 4.0f;
        float ca = std::cos(angle), sa = std::sin(angle);
        p.Shape([=](float x, float y) {
                    // The tooth's box in its own frame.
                    float dx = x - c, dy = y - c;
                    float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
                    return RoundedBox(u, v, 46.0f, 0.0f, 14.0f, 11.0f, 4.0f);
                },
                Color::White());
    }
    p.Cut([=](float x, float y) { return CircleAt(x, y, c, c, 17.0f); });
    return ToSprite(p, path);
}

std::shared_ptr<Engine::Sprite> MonsterHead(std::string_view path) {
    const float c = KitSprites::IconSize * 0.5f;
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    // Two horns, the round head, then the eyes and the mouth cut out.
    p.Shape([=](float x, float y) { return Polygon(x, y, {{26, 78}, {40, 84}, {22, 120}}); }, Color::White());
    p.Shape([=](float x, float y) { return Polygon(x, y, {{88, 84}, {102, 78}, {106, 120}}); }, Color::White());
    p.Shape([=](float x, float y) { return RoundedBox(x, y, c, 58.0f, 50.0f, 44.0f, 40.0f); }, Color::White());
    p.Cut([=](float x, float y) { return CircleAt(x, y, 44.0f, 68.0f, 11.0f); });
    p.Cut([=](float x, float y) { return CircleAt(x, y, 84.0f, 68.0f, 11.0f); });
    p.Cut([=](float x, float y) { return RoundedBox(x, y, c, 36.0f, 22.0f, 6.0f, 6.0f); });
    return ToSprite(p, path);
}

std::shared_ptr<Engine::Sprite> Restart(std::string_view path) {
    const float c = KitSprites::IconSize * 0.5f;
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    // A ring open at the upper right, with the arrow head at the open end.
    p.Shape([=](float x, float y) {
                float ring = std::fabs(CircleAt(x, y, c, c, 38.0f)) - 9.0f;
                float angle = std::atan2(y - c, x - c); // 0 right, pi/2 up
                bool gap = angle > 0.15f && angle < 1.05f;
                return gap ? std::max(ring, 6.0f) : ring;
            },
            Color::White());
    p.Shape([=](float x, float y) { return Polygon(x, y, {{c + 14.0f, c + 52.0f}, {c + 10.0f, c + 20.0f}, {c + 44.0f, c + 30.0f}}); },
            Color::White());
    return ToSprite(p, path);
}

std::shared_ptr<Engine::Sprite> VideoCamera(std::string_view path) {
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    p.Shape([](float x, float y) { return RoundedBox(x, y, 52.0f, 64.0f, 40.0f, 30.0f, 10.0f); }, Color::White());
    p.Shape([](float x, float y) { return Polygon(x, y, {{94, 64}, {122, 40}, {122, 88}}); }, Color::White());
    p.Shape([](float x, float y) { return RoundedBox(x, y, 96.0f, 64.0f, 6.0f, 14.0f, 3.0f); }, Color::White());
    p.Cut([](float x, float y) { return Polygon(x, y, {{42, 50}, {66, 64}, {42, 78}}); });
    return ToSprite(p, path);
}

std::shared_ptr<Engine::Sprite> Gem(std::string_view path) {
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    const Color deep(0.12f, 0.62f, 0.95f, 1.0f), light(0.55f, 0.86f, 1.0f, 1.0f), shine(0.85f, 0.96f, 1.0f, 1.0f);
    // A cut gem: a crown over a pointed pavilion, with facets in two blues.
    p.Shape([](float x, float y) { return Polygon(x, y, {{64, 8}, {122, 80}, {98, 108}, {30, 108}, {6, 80}}); }, deep);
    p.Shape([](float x, float y) { return Polygon(x, y, {{30, 108}, {6, 80}, {40, 80}}); }, light);
    p.Shape([](float x, float y) { return Polygon(x, y, {{40, 80}, {88, 80}, {64, 108}}); }, light);
    p.Shape([](float x, float y) { return Polygon(x, y, {{64, 8}, {40, 80}, {88, 80}}); }, light);
    p.Shape([](float x, float y) { return Polygon(x, y, {{40, 100}, {36, 92}, {56, 92}}); }, shine);
    return ToSprite(p, path);
}

} // namespace

std::shared_ptr<Engine::Sprite> KitSprites::Paint(std::string_view path) {
    if (path == PanelActive) return Panel(path, Color(0.98f, 0.62f, 0.12f, 1.0f), Color(0.62f, 0.31f, 0.04f, 1.0f));
    if (path == PanelSelected) return Panel(path, Color(0.26f, 0.74f, 0.32f, 1.0f), Color(0.11f, 0.42f, 0.16f, 1.0f));
    if (path == PanelDisabled) return Panel(path, Color(0.46f, 0.47f, 0.52f, 1.0f), Color(0.27f, 0.28f, 0.32f, 1.0f));
    if (path == Circle) return Game::Circle(path);
    if (path == Gear) return Game::Gear(path);
    if (path == MonsterHead) return Game::MonsterHead(path);
    if (path == Restart) return Game::Restart(path);
    if (path == VideoCamera) return Game::VideoCamera(path);
    if (path == Gem) return Game::Gem(path);
    throw std::invalid_argument("No kit sprite \"" + std::string(path) + "\".");
}

void KitSprites::Register() {
    for (std::string_view path : All) {
        std::string name(path);
        Engine::Resources::RegisterFactory<Engine::Sprite>(name, [name] { return Paint(name); });
    }
}

} // namespace Game
