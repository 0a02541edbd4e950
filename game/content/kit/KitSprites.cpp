/*
 * Draws the kit's panels and icons from signed distance functions, negative inside a shape and
 * positive outside, with y growing upwards. Paint picks a painter by asset path; the painter fills
 * a canvas of its own and turns it into a sprite under that path. The order of calls on a canvas
 * matters: a later shape covers an earlier one, and a cut removes what is already there. The
 * painters share no state, and Register hands Paint over as the factory for the listed paths.
 */
#include "game/content/kit/KitSprites.h"

#include "engine/math/Color.h"
#include "game/content/paint/PaintedSprites.h"
#include "game/content/paint/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace Game {
namespace {

using Engine::Color;

using Paint::Circle;
using Paint::Polygon;
using Paint::RoundedBox;
using Painter = Paint::SpriteCanvas;

// A rounded panel: a darker rim, the face and a soft band of light along its top.
std::shared_ptr<Engine::Sprite> Panel(std::string_view path, Color face, Color rim) {
    const float s = KitSprites::PanelSize, c = s * 0.5f;
    Painter p(KitSprites::PanelSize, KitSprites::PanelSize);
    p.Shape([=](float x, float y) { return RoundedBox(x, y, c, c, c - 1.0f, c - 1.0f, 30.0f); }, rim);
    // The face sits 2 pixels above the centre, so the rim shows 8 pixels below it (y 1 to 9) but
    // only 4 above it (91 to 95): a thicker lower edge.
    p.Shape([=](float x, float y) { return RoundedBox(x, y, c, c + 2.0f, c - 5.0f, c - 7.0f, 26.0f); }, face);
    Color light = Color(std::min(face.r + 0.12f, 0.92f), std::min(face.g + 0.12f, 0.92f), std::min(face.b + 0.12f, 0.92f), 1.0f);
    // The greater of two distances is the overlap of two shapes, here the face and everything
    // above y = 59.52 (96 * 0.62).
    p.Shape([=](float x, float y) { return std::max(RoundedBox(x, y, c, c + 2.0f, c - 5.0f, c - 7.0f, 26.0f), s * 0.62f - y); },
            light);
    // The rounded corners must stay inside the border, or slicing stretches them: the rim's end 31
    // pixels in, the face's at most 35, both under 40. The middle 16 pixels are left to stretch.
    float b = static_cast<float>(KitSprites::PanelBorder);
    return p.ToSprite(path, Engine::Vector4(b, b, b, b));
}

std::shared_ptr<Engine::Sprite> CircleIcon(std::string_view path) {
    const float c = KitSprites::IconSize * 0.5f;
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    p.Shape([=](float x, float y) { return Circle(x, y, c, c, c - 2.0f); }, Color::White());
    return p.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Gear(std::string_view path) {
    const float c = KitSprites::IconSize * 0.5f;
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    p.Shape([=](float x, float y) { return Circle(x, y, c, c, 40.0f); }, Color::White());
    for (int tooth = 0; tooth < 8; ++tooth) {
        float angle = static_cast<float>(tooth) * std::numbers::pi_v<float> / 4.0f;
        float ca = std::cos(angle), sa = std::sin(angle);
        p.Shape([=](float x, float y) {
                    // The tooth's box in its own frame.
                    float dx = x - c, dy = y - c;
                    // Turns the pixel's offset back by the tooth's angle, so one box along +u
                    // serves all eight teeth. For tooth 2 (90 degrees) u is dy, and the tooth
                    // points up.
                    float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
                    // The box runs from 32 to 60 along u: 8 pixels sunk into the disc of radius
                    // 40, so no seam shows, and 4 short of the canvas edge.
                    return RoundedBox(u, v, 46.0f, 0.0f, 14.0f, 11.0f, 4.0f);
                },
                Color::White());
    }
    p.Cut([=](float x, float y) { return Circle(x, y, c, c, 17.0f); });
    return p.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> MonsterHead(std::string_view path) {
    const float c = KitSprites::IconSize * 0.5f;
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    // Two horns, the round head, then the eyes and the mouth cut out.
    p.Shape([=](float x, float y) { return Polygon(x, y, {{26, 78}, {40, 84}, {22, 120}}); }, Color::White());
    p.Shape([=](float x, float y) { return Polygon(x, y, {{88, 84}, {102, 78}, {106, 120}}); }, Color::White());
    // Drawn over the feet of the horns (y 78 to 84), which joins them to the head, whose top is at
    // 102.
    p.Shape([=](float x, float y) { return RoundedBox(x, y, c, 58.0f, 50.0f, 44.0f, 40.0f); }, Color::White());
    p.Cut([=](float x, float y) { return Circle(x, y, 44.0f, 68.0f, 11.0f); });
    p.Cut([=](float x, float y) { return Circle(x, y, 84.0f, 68.0f, 11.0f); });
    p.Cut([=](float x, float y) { return RoundedBox(x, y, c, 36.0f, 22.0f, 6.0f, 6.0f); });
    return p.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Restart(std::string_view path) {
    const float c = KitSprites::IconSize * 0.5f;
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    // A ring open at the upper right, with the arrow head at the open end.
    p.Shape([=](float x, float y) {
                // The distance to a circle line of radius 38, thickened by 9 each way: a band from
                // 29 to 47 from the centre.
                float ring = std::fabs(Circle(x, y, c, c, 38.0f)) - 9.0f;
                float angle = std::atan2(y - c, x - c); // 0 right, pi/2 up
                bool gap = angle > 0.15f && angle < 1.05f;
                // Raising the distance to at least 6 puts the whole gap, about 9 to 60 degrees,
                // outside the shape.
                return gap ? std::max(ring, 6.0f) : ring;
            },
            Color::White());
    // The base of the arrow head crosses the band just past the gap's upper end, and its tip
    // points clockwise into the gap. Moving the gap means moving these points too.
    p.Shape([=](float x, float y) { return Polygon(x, y, {{c + 14.0f, c + 52.0f}, {c + 10.0f, c + 20.0f}, {c + 44.0f, c + 30.0f}}); },
            Color::White());
    return p.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> VideoCamera(std::string_view path) {
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    p.Shape([](float x, float y) { return RoundedBox(x, y, 52.0f, 64.0f, 40.0f, 30.0f, 10.0f); }, Color::White());
    p.Shape([](float x, float y) { return Polygon(x, y, {{94, 64}, {122, 40}, {122, 88}}); }, Color::White());
    // Bridges the body, which ends at x = 92, and the lens, whose point starts at 94.
    p.Shape([](float x, float y) { return RoundedBox(x, y, 96.0f, 64.0f, 6.0f, 14.0f, 3.0f); }, Color::White());
    p.Cut([](float x, float y) { return Polygon(x, y, {{42, 50}, {66, 64}, {42, 78}}); });
    return p.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Gem(std::string_view path) {
    Painter p(KitSprites::IconSize, KitSprites::IconSize);
    const Color deep(0.12f, 0.62f, 0.95f, 1.0f), light(0.55f, 0.86f, 1.0f, 1.0f), shine(0.85f, 0.96f, 1.0f, 1.0f);
    // A cut gem: a crown over a pointed pavilion, with facets in two blues.
    p.Shape([](float x, float y) { return Polygon(x, y, {{64, 8}, {122, 80}, {98, 108}, {30, 108}, {6, 80}}); }, deep);
    // The facets go over the deep silhouette; whatever they leave bare stays deep and reads as the
    // darker facets.
    p.Shape([](float x, float y) { return Polygon(x, y, {{30, 108}, {6, 80}, {40, 80}}); }, light);
    p.Shape([](float x, float y) { return Polygon(x, y, {{40, 80}, {88, 80}, {64, 108}}); }, light);
    p.Shape([](float x, float y) { return Polygon(x, y, {{64, 8}, {40, 80}, {88, 80}}); }, light);
    p.Shape([](float x, float y) { return Polygon(x, y, {{40, 100}, {36, 92}, {56, 92}}); }, shine);
    return p.ToSprite(path);
}

} // namespace

std::shared_ptr<Engine::Sprite> KitSprites::Paint(std::string_view path) {
    if (path == PanelActive) return Panel(path, Color(0.98f, 0.62f, 0.12f, 1.0f), Color(0.62f, 0.31f, 0.04f, 1.0f));
    if (path == PanelSelected) return Panel(path, Color(0.26f, 0.74f, 0.32f, 1.0f), Color(0.11f, 0.42f, 0.16f, 1.0f));
    if (path == PanelDisabled) return Panel(path, Color(0.46f, 0.47f, 0.52f, 1.0f), Color(0.27f, 0.28f, 0.32f, 1.0f));
    if (path == Circle) return CircleIcon(path);
    // Inside the class the plain name is the path constant, which hides the painter of the same
    // name, hence the Game:: prefix.
    if (path == Gear) return Game::Gear(path);
    if (path == MonsterHead) return Game::MonsterHead(path);
    if (path == Restart) return Game::Restart(path);
    if (path == VideoCamera) return Game::VideoCamera(path);
    if (path == Gem) return Game::Gem(path);
    // A new sprite needs a branch above as well as its entry in All; without the branch its path
    // ends here.
    throw std::invalid_argument("No kit sprite \"" + std::string(path) + "\".");
}

void KitSprites::Register() { Paint::RegisterPaintedSprites(All, &Paint); }

} // namespace Game
