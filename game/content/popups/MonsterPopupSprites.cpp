#include "game/content/popups/MonsterPopupSprites.h"

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace Game {
namespace {

using Engine::Color;

constexpr float Pi = 3.14159265f;

// Coverage 0..1 per pixel (y up) painted over a clear texture in one colour per call.
std::shared_ptr<Engine::Sprite> PaintSprite(std::string_view path, int size, const std::function<void(int, int, Color&)>& pixel) {
    auto texture = std::make_shared<Engine::Texture2D>(size, size, Color::Clear());
    texture->Name = std::string(path);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color c = Color::Clear();
            pixel(x, y, c);
            texture->SetPixel(x, size - 1 - y, c);
        }
    texture->Apply();
    auto sprite = Engine::Sprite::FromTexture(texture);
    sprite->Name = std::string(path);
    return sprite;
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float Box(float x, float y, float cx, float cy, float hw, float hh) {
    const float qx = std::fabs(x - cx) - hw, qy = std::fabs(y - cy) - hh;
    return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

// White wedges from the centre, fading out towards the rim (tinted by the image).
void RaysPixel(int x, int y, Color& out) {
    const float c = MonsterPopupSprites::RaysSize * 0.5f;
    const float dx = x + 0.5f - c, dy = y + 0.5f - c;
    const float r = std::sqrt(dx * dx + dy * dy) / c;
    if (r >= 1.0f) return;
    const float sector = 2.0f * Pi / MonsterPopupSprites::RayCount;
    float angle = std::fmod(std::atan2(dy, dx) + 2.0f * Pi, sector) / sector; // 0..1 within a sector
    const float wedge = std::fabs(angle - 0.5f) * 2.0f;                      // 0 in the wedge's middle
    const float edge = std::clamp((0.55f - wedge) * 12.0f, 0.0f, 1.0f);
    const float a = edge * (1.0f - r) * (1.0f - r);
    out = Color(1.0f, 1.0f, 1.0f, a);
}

// A ring three quarters round, brighter towards its head.
void SpinnerPixel(int x, int y, Color& out) {
    const float c = MonsterPopupSprites::Size * 0.5f;
    const float dx = x + 0.5f - c, dy = y + 0.5f - c;
    const float ring = Coverage(std::fabs(std::sqrt(dx * dx + dy * dy) - 44.0f) - 9.0f);
    const float turn = std::fmod(std::atan2(dy, dx) + 2.0f * Pi, 2.0f * Pi) / (2.0f * Pi);
    if (turn > 0.75f || ring <= 0.0f) return;
    out = Color(1.0f, 1.0f, 1.0f, ring * (0.35f + 0.65f * turn / 0.75f));
}

// A padlock: the shackle ring over the body, in a light grey.
void LockPixel(int x, int y, Color& out) {
    const float px = x + 0.5f, py = y + 0.5f, c = MonsterPopupSprites::Size * 0.5f;
    const float body = Coverage(Box(px, py, c, 48.0f, 34.0f, 28.0f));
    float shackle = 0.0f;
    if (py > 70.0f) {
        const float dx = px - c, dy = py - 78.0f;
        shackle = Coverage(std::fabs(std::sqrt(dx * dx + dy * dy) - 22.0f) - 6.0f);
    } else if (py > 60.0f) {
        shackle = std::max(Coverage(Box(px, py, c - 22.0f, 70.0f, 6.0f, 10.0f)), Coverage(Box(px, py, c + 22.0f, 70.0f, 6.0f, 10.0f)));
    }
    const float hole = Coverage(std::sqrt((px - c) * (px - c) + (py - 52.0f) * (py - 52.0f)) - 7.0f);
    const float a = std::max(body * (1.0f - hole), shackle);
    if (a > 0.0f) out = Color(0.86f, 0.88f, 0.92f, a);
}

// A green disc with a white tick.
void TickPixel(int x, int y, Color& out) {
    const float px = x + 0.5f, py = y + 0.5f, c = MonsterPopupSprites::Size * 0.5f;
    const float disc = Coverage(std::sqrt((px - c) * (px - c) + (py - c) * (py - c)) - 56.0f);
    if (disc <= 0.0f) return;
    // Two strokes: down-right from (36, 66) to (56, 44), then up-right to (94, 84).
    const auto segment = [&](float ax, float ay, float bx, float by) {
        const float vx = bx - ax, vy = by - ay;
        const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
        const float ex = px - ax - vx * t, ey = py - ay - vy * t;
        return Coverage(std::sqrt(ex * ex + ey * ey) - 8.0f);
    };
    const float tick = std::max(segment(36.0f, 66.0f, 56.0f, 44.0f), segment(56.0f, 44.0f, 94.0f, 84.0f));
    const Color green(0.30f, 0.78f, 0.40f, 1.0f);
    out = Color(green.r + (1.0f - green.r) * tick, green.g + (1.0f - green.g) * tick, green.b + (1.0f - green.b) * tick, disc);
}

} // namespace

std::shared_ptr<Engine::Sprite> MonsterPopupSprites::Paint(std::string_view path) {
    if (path == Rays) return PaintSprite(path, RaysSize, RaysPixel);
    if (path == Spinner) return PaintSprite(path, Size, SpinnerPixel);
    if (path == Lock) return PaintSprite(path, Size, LockPixel);
    if (path == Tick) return PaintSprite(path, Size, TickPixel);
    throw std::invalid_argument("No monster popup sprite at " + std::string(path));
}

void MonsterPopupSprites::Register() {
    for (std::string_view path : All) {
        const std::string name(path);
        Engine::Resources::RegisterFactory<Engine::Sprite>(name, [name] { return Paint(name); });
    }
}

} // namespace Game
