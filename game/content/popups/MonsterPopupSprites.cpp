#include "game/content/popups/MonsterPopupSprites.h"

#include "engine/math/Color.h"
#include "game/content/paint/PaintedSprites.h"
#include "game/content/paint/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Game {
namespace {

using Engine::Color;
using Paint::Circle;
using Paint::RoundedBox;

constexpr float Pi = 3.14159265f;
// Far outside any shape: where a shape is cut off.
constexpr float Outside = 1e9f;

// The distance to a stroke of half width `halfWidth` from (ax, ay) to (bx, by).
float Stroke(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(x - ax - vx * t, y - ay - vy * t) - halfWidth;
}

// White wedges from the centre, fading out towards the rim (tinted by the image).
std::shared_ptr<Engine::Sprite> RaysPicture(std::string_view path) {
    Paint::SpriteCanvas canvas(MonsterPopupSprites::RaysSize, MonsterPopupSprites::RaysSize);
    const float c = MonsterPopupSprites::RaysSize * 0.5f;
    canvas.Shape([c](float x, float y) { return Circle(x, y, c, c, c); },
                 [c](float x, float y) {
                     const float dx = x - c, dy = y - c;
                     const float r = std::min(std::hypot(dx, dy) / c, 1.0f);
                     const float sector = 2.0f * Pi / MonsterPopupSprites::RayCount;
                     const float angle = std::fmod(std::atan2(dy, dx) + 2.0f * Pi, sector) / sector; // 0..1 within a sector
                     const float wedge = std::fabs(angle - 0.5f) * 2.0f;                             // 0 in the wedge's middle
                     const float edge = std::clamp((0.55f - wedge) * 12.0f, 0.0f, 1.0f);
                     return Color(1.0f, 1.0f, 1.0f, edge * (1.0f - r) * (1.0f - r));
                 });
    return canvas.ToSprite(path);
}

// The share of a full turn from the +x axis, counter-clockwise, 0..1.
float Turn(float dx, float dy) { return std::fmod(std::atan2(dy, dx) + 2.0f * Pi, 2.0f * Pi) / (2.0f * Pi); }

// A ring three quarters round, brighter towards its head.
std::shared_ptr<Engine::Sprite> SpinnerPicture(std::string_view path) {
    Paint::SpriteCanvas canvas(MonsterPopupSprites::Size, MonsterPopupSprites::Size);
    const float c = MonsterPopupSprites::Size * 0.5f;
    canvas.Shape(
        [c](float x, float y) {
            if (Turn(x - c, y - c) > 0.75f) return Outside;
            return std::fabs(std::hypot(x - c, y - c) - 44.0f) - 9.0f;
        },
        [c](float x, float y) { return Color(1.0f, 1.0f, 1.0f, 0.35f + 0.65f * Turn(x - c, y - c) / 0.75f); });
    return canvas.ToSprite(path);
}

// A padlock: the shackle ring over the body, in a light grey, the keyhole through the body.
std::shared_ptr<Engine::Sprite> LockPicture(std::string_view path) {
    Paint::SpriteCanvas canvas(MonsterPopupSprites::Size, MonsterPopupSprites::Size);
    const float c = MonsterPopupSprites::Size * 0.5f;
    const Color grey(0.86f, 0.88f, 0.92f, 1.0f);
    canvas.Shape([c](float x, float y) { return RoundedBox(x, y, c, 48.0f, 34.0f, 28.0f, 0.0f); }, grey);
    canvas.Cut([c](float x, float y) { return Circle(x, y, c, 52.0f, 7.0f); });
    // The shackle: a ring above, its two legs down into the body.
    canvas.Shape(
        [c](float x, float y) {
            if (y > 70.0f) return std::fabs(std::hypot(x - c, y - 78.0f) - 22.0f) - 6.0f;
            if (y > 60.0f) return std::min(RoundedBox(x, y, c - 22.0f, 70.0f, 6.0f, 10.0f, 0.0f), RoundedBox(x, y, c + 22.0f, 70.0f, 6.0f, 10.0f, 0.0f));
            return Outside;
        },
        grey);
    return canvas.ToSprite(path);
}

// A green disc with a white tick.
std::shared_ptr<Engine::Sprite> TickPicture(std::string_view path) {
    Paint::SpriteCanvas canvas(MonsterPopupSprites::Size, MonsterPopupSprites::Size);
    const float c = MonsterPopupSprites::Size * 0.5f;
    canvas.Shape([c](float x, float y) { return Circle(x, y, c, c, 56.0f); }, Color(0.30f, 0.78f, 0.40f, 1.0f));
    // Two strokes: down-right from (36, 66) to (56, 44), then up-right to (94, 84).
    canvas.Shape(
        [](float x, float y) {
            return std::min(Stroke(x, y, 36.0f, 66.0f, 56.0f, 44.0f, 8.0f), Stroke(x, y, 56.0f, 44.0f, 94.0f, 84.0f, 8.0f));
        },
        Color::White());
    return canvas.ToSprite(path);
}

} // namespace

std::shared_ptr<Engine::Sprite> MonsterPopupSprites::Paint(std::string_view path) {
    if (path == Rays) return RaysPicture(path);
    if (path == Spinner) return SpinnerPicture(path);
    if (path == Lock) return LockPicture(path);
    if (path == Tick) return TickPicture(path);
    throw std::invalid_argument("No monster popup sprite at " + std::string(path));
}

void MonsterPopupSprites::Register() { Paint::RegisterPaintedSprites(All, &Paint); }

} // namespace Game
