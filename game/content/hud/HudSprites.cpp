/*
 * Draws the HUD's icons, hint pictures and level points from formulas instead of image files.
 * Paint picks a painter by path; the painter lays coloured shapes on a square canvas, later ones
 * over earlier ones, and turns the canvas into a sprite. Each shape is a function of the pixel
 * position that is negative inside the shape and positive outside. So std::min joins two shapes,
 * std::max keeps their overlap, subtracting a number grows a shape by that many pixels, and
 * std::fabs minus a half width leaves only its outline. Coordinates are in pixels with y pointing
 * up.
 */
#include "game/content/hud/HudSprites.h"

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/content/paint/PaintedSprites.h"
#include "game/content/paint/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace Game::Content {
namespace {

using Engine::Color;
using Paint::Circle;
using Paint::Ellipse;
using Paint::Polygon;
using Paint::RoundedBox;

// Every HUD picture is square.
class Canvas : public Paint::SpriteCanvas {
public:
    explicit Canvas(int size) : SpriteCanvas(size, size), _size(size) {}
    float Size() const { return static_cast<float>(_size); }

private:
    int _size;
};

std::shared_ptr<Engine::Sprite> Egg(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    c.Shape([](float x, float y) { return Ellipse(x, y, 32, 30, 22, 28); }, Color(0.99f, 0.93f, 0.78f, 1.0f));
    c.Shape([](float x, float y) { return Circle(x, y, 24, 40, 5); }, Color(0.95f, 0.55f, 0.30f, 1.0f));
    c.Shape([](float x, float y) { return Circle(x, y, 40, 24, 6); }, Color(0.95f, 0.55f, 0.30f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Vexball(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    c.Shape([](float x, float y) { return Circle(x, y, 32, 32, 28); }, Color(0.56f, 0.26f, 0.86f, 1.0f));
    // The band is 8 pixels high, y from 28 to 36, and std::max with the ball's circle cuts its
    // ends off at the ball's edge.
    c.Shape([](float x, float y) { return std::max(Circle(x, y, 32, 32, 28), std::fabs(y - 32) - 4); }, Color(0.96f, 0.96f, 1.0f, 1.0f));
    c.Shape([](float x, float y) { return Circle(x, y, 32, 32, 9); }, Color(0.96f, 0.96f, 1.0f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Gem(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    c.Shape([](float x, float y) { return Polygon(x, y, {{32, 4}, {61, 40}, {49, 54}, {15, 54}, {3, 40}}); },
           Color(0.12f, 0.62f, 0.95f, 1.0f));
    // Both light facets share the edge from (20, 40) to (44, 40), so they meet without a gap
    // inside the darker outline.
    c.Shape([](float x, float y) { return Polygon(x, y, {{32, 4}, {44, 40}, {20, 40}}); }, Color(0.55f, 0.86f, 1.0f, 1.0f));
    c.Shape([](float x, float y) { return Polygon(x, y, {{20, 40}, {44, 40}, {32, 54}}); }, Color(0.55f, 0.86f, 1.0f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Energy(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    // A bolt from two slanted halves.
    c.Shape([](float x, float y) { return Polygon(x, y, {{38, 62}, {14, 30}, {34, 30}}); }, Color(1.0f, 0.84f, 0.10f, 1.0f));
    // The lower half reaches up to y 34 while the upper one starts at y 30; the overlap of 4
    // pixels joins them into one bolt.
    c.Shape([](float x, float y) { return Polygon(x, y, {{30, 34}, {26, 2}, {50, 34}}); }, Color(1.0f, 0.84f, 0.10f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Key(std::string_view path) {
    Canvas c(HudSprites::IconSize);
    const Color gold(0.98f, 0.72f, 0.16f, 1.0f);
    // The outline of a circle of radius 13 with 5 pixels to either side: a ring from radius 8 to
    // 18. The shaft below starts 10 pixels from the ring's centre, so it begins inside the ring's
    // metal.
    c.Shape([](float x, float y) { return std::fabs(Circle(x, y, 20, 42, 13)) - 5.0f; }, gold);
    c.Shape([](float x, float y) { return Polygon(x, y, {{28, 36}, {56, 8}, {61, 13}, {33, 41}}); }, gold);
    // The bit shares the shaft's lower left edge and sticks out past the opposite one.
    c.Shape([](float x, float y) { return Polygon(x, y, {{44, 20}, {50, 14}, {58, 22}, {52, 28}}); }, gold);
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> HandSprite(std::string_view path) {
    Canvas c(128);
    const Color skin(1.0f, 1.0f, 1.0f, 1.0f), rim(0.2f, 0.2f, 0.25f, 1.0f);
    // A pointing hand: the finger up, the fist under it; a dark rim so it reads on any road.
    auto hand = [](float x, float y) {
        // RoundedBox takes a centre, half sizes and a corner radius. The finger spans y 52 to 120
        // and the fist y 10 to 70, so they overlap and std::min makes one outline of them.
        const float finger = RoundedBox(x, y, 52, 86, 11, 34, 11);
        const float fist = RoundedBox(x, y, 62, 40, 32, 30, 16);
        return std::min(finger, fist);
    };
    // The rim is the same hand grown by 4 pixels and has to be drawn first, or it would cover the
    // white one.
    c.Shape([hand](float x, float y) { return hand(x, y) - 4.0f; }, rim);
    c.Shape(hand, skin);
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> TapPointSprite(std::string_view path) {
    Canvas c(128);
    // A ring from radius 44 to 56, leaving a clear gap round the half-transparent disc of radius
    // 26.
    c.Shape([](float x, float y) { return std::fabs(Circle(x, y, 64, 64, 50)) - 6.0f; }, Color(1.0f, 1.0f, 1.0f, 0.9f));
    c.Shape([](float x, float y) { return Circle(x, y, 64, 64, 26); }, Color(1.0f, 1.0f, 1.0f, 0.5f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> RaysSprite(std::string_view path) {
    Canvas c(256);
    // Twelve soft wedges round the centre, white to be tinted.
    c.Shape(
        [](float x, float y) {
            // std::atan2 can be negative and std::fmod keeps the sign, so a full turn is added
            // first. Less half a sector, the angle then runs from -15 to 15 degrees about the
            // middle of each 30 degree sector.
            const float dx = x - 128.0f, dy = y - 128.0f, r = std::hypot(dx, dy);
            const float sector = 2.0f * std::numbers::pi_v<float> / 12.0f;
            float a = std::fmod(std::atan2(dy, dx) + 2.0f * std::numbers::pi_v<float>, sector) - sector * 0.5f;
            // Multiplying the angle by r turns it into an arc length in pixels, comparable with
            // the other distances. A ray reaches 0.09 radians to each side, about 5 degrees: 9
            // pixels at r = 100. The line below ends the rays at radius 124.
            const float wedge = std::fabs(a) * r - r * 0.09f;
            return std::max(wedge, r - 124.0f);
        },
        Color(1.0f, 1.0f, 1.0f, 0.8f));
    return c.ToSprite(path);
}

enum class PointKind { Regular, Boss, Bonus, Gym };

// Paints one point of the levels row: rim, face, then the emblem of its kind. The emblems have
// fixed pixel sizes round the centre h, so they are equally large on the normal and the active
// point.
std::shared_ptr<Engine::Sprite> Point(std::string_view path, PointKind kind, bool active) {
    const int size = active ? HudSprites::ActivePointSize : HudSprites::PointSize;
    Canvas c(size);
    const float h = c.Size() * 0.5f;
    Color face;
    // There is no default case: a new kind needs its colour here, or face keeps whatever Color
    // starts with.
    switch (kind) {
        case PointKind::Regular: face = Color(0.26f, 0.74f, 0.40f, 1.0f); break;
        case PointKind::Boss: face = Color(0.86f, 0.20f, 0.22f, 1.0f); break;
        case PointKind::Bonus: face = Color(0.98f, 0.72f, 0.14f, 1.0f); break;
        case PointKind::Gym: face = Color(0.24f, 0.50f, 0.92f, 1.0f); break;
    }
    const Color rim(0.10f, 0.10f, 0.14f, 1.0f);
    if (active) c.Shape([h](float x, float y) { return Circle(x, y, h, h, h - 1.0f); }, Color::White());
    // The active point is 96 pixels wide, so h is 48: a white disc of radius 47, the rim at 40 and
    // the face at 35. The normal one has h = 36, the rim at 34 and the face at 29.
    const float r = active ? h - 8.0f : h - 2.0f;
    c.Shape([h, r](float x, float y) { return Circle(x, y, h, h, r); }, rim);
    c.Shape([h, r](float x, float y) { return Circle(x, y, h, h, r - 5.0f); }, face);
    if (kind == PointKind::Boss) {
        // A crown: a band under three spikes (each part convex).
        c.Shape([h](float x, float y) { return RoundedBox(x, y, h, h - 8, 18, 7, 2); }, Color::White());
        // The spikes stand 12 apart but are 14 wide at the foot, so neighbours overlap by 2 pixels
        // and no gap shows above the band.
        for (float dx : {-12.0f, 0.0f, 12.0f})
            c.Shape([h, dx](float x, float y) { return Polygon(x, y, {{h + dx - 7, h - 2}, {h + dx + 7, h - 2}, {h + dx, h + 16}}); },
                   Color::White());
    } else if (kind == PointKind::Bonus) {
        // A chest: the box and its lid, a light clasp.
        c.Shape([h](float x, float y) { return RoundedBox(x, y, h, h - 5, 17, 11, 3); }, Color(0.55f, 0.32f, 0.10f, 1.0f));
        // The lid starts 3 pixels above the centre and the box ends 6 above it, so the lid, drawn
        // later, covers the box's top edge.
        c.Shape([h](float x, float y) { return RoundedBox(x, y, h, h + 9, 17, 6, 5); }, Color(0.70f, 0.42f, 0.14f, 1.0f));
        c.Shape([h](float x, float y) { return RoundedBox(x, y, h, h + 1, 4, 5, 1); }, Color::White());
    } else if (kind == PointKind::Gym) {
        // A bar with an upright plate on each end, joined into one white shape.
        c.Shape([h](float x, float y) { return std::min(RoundedBox(x, y, h, h, 16, 4, 2), std::min(RoundedBox(x, y, h - 16, h, 4, 11, 2), RoundedBox(x, y, h + 16, h, 4, 11, 2))); },
               Color::White());
    }
    return c.ToSprite(path);
}

} // namespace

// Paths are compared whole, and an unknown one throws instead of giving an empty picture. A new
// sprite needs a line here as well as an entry in All, since Register hands over every path in All
// with this function as the painter.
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

// Before "::" the name Paint can only be the namespace; after "&" it finds this class's own method
// first.
void HudSprites::Register() { Paint::RegisterPaintedSprites(All, &Paint); }

} // namespace Game::Content
