/*
 * Paints the level popups' icons in code and offers them as sprites by path. Register passes the
 * list of paths with Paint as their factory; Paint picks the painter for a path, which layers
 * shapes on a fresh canvas and turns it into a sprite. Shapes are distance functions, negative
 * inside, and later ones cover earlier ones. Coordinates are pixels with y pointing up.
 */
#include "game/content/popups/PopupSprites.h"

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
using Paint::Polygon;
using Paint::RoundedBox;

// Every popup picture is one square size.
class Canvas : public Paint::SpriteCanvas {
public:
    // The painters use literal coordinates around the centre (64, 64), so a different Size would
    // leave the shapes off centre and not scale them.
    Canvas() : SpriteCanvas(PopupSprites::Size, PopupSprites::Size) {}
};

// A ring between two radii, limited to the right half (x > cx): the sound waves.
float Arc(float x, float y, float cx, float cy, float r, float width) {
    // Negative within half the width of radius r: r 26 and width 8 fill the radii from 22 to 30.
    const float ring = std::fabs(std::hypot(x - cx, y - cy) - r) - width * 0.5f;
    const float angle = std::atan2(y - cy, x - cx);
    // Multiplying by r turns the excess angle into a length, in the same unit as the ring's
    // distance. The max then keeps only points inside both limits.
    const float side = (std::fabs(angle) - 0.8f) * r; // the arc spans +-46 degrees
    return std::max(ring, side);
}

// A slash across the icon: the "off" mark.
float Slash(float x, float y) {
    // The line x + y = 128 falls from top left to bottom right; dividing by the root of 2 gives
    // the true distance to it. At (70, 70) that is 8.5 - 6 = 2.5, just outside.
    const float d = std::fabs((x - 64.0f) + (y - 64.0f)) / std::sqrt(2.0f) - 6.0f;
    return std::max(d, Circle(x, y, 64, 64, 58));
}

const Color Ink = Color::White();
const Color Off(0.95f, 0.30f, 0.25f, 1.0f);

std::shared_ptr<Engine::Sprite> Chest(std::string_view path) {
    Canvas c;
    const Color wood(0.62f, 0.36f, 0.16f, 1.0f), dark(0.40f, 0.22f, 0.09f, 1.0f), gold(1.0f, 0.80f, 0.20f, 1.0f);
    // Each dark box lies under a slightly smaller wooden one, so its rim remains as an outline.
    // The gold band and clasp come last, to cover the seam between body and lid.
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 44, 54, 32, 8); }, dark);
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 46, 49, 27, 6); }, wood);
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 90, 54, 20, 14); }, dark);
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 91, 49, 16, 11); }, wood);
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 66, 56, 4, 2); }, gold);
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 62, 10, 13, 3); }, gold);
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> GaugeArrow(std::string_view path) {
    Canvas c;
    // Points up; the pivot is the hub at the bottom centre.
    c.Shape([](float x, float y) { return Polygon(x, y, {{64, 124}, {50, 24}, {78, 24}}); }, Ink);
    // The disc hides the needle's flat base: at y 24 it is about 15.5 wide on each side, the
    // needle 14.
    c.Shape([](float x, float y) { return Circle(x, y, 64, 20, 16); }, Ink);
    c.Shape([](float x, float y) { return Circle(x, y, 64, 20, 7); }, Color(0.20f, 0.22f, 0.30f, 1.0f));
    return c.ToSprite(path);
}

std::shared_ptr<Engine::Sprite> Speaker(std::string_view path, bool on) {
    Canvas c;
    c.Shape([](float x, float y) { return RoundedBox(x, y, 30, 64, 14, 18, 3); }, Ink);
    // The second term cuts away everything left of x 26: at x 24 it is 2, which counts as outside.
    c.Shape([](float x, float y) { return std::max(Polygon(x, y, {{24, 64}, {66, 22}, {66, 106}}), -(x - 26.0f)); }, Ink);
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
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 64, 24, 44, 8); }, Ink);
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 66, 17, 32, 3); }, Color(0.20f, 0.22f, 0.30f, 1.0f));
    if (on) {
        for (float side : {-1.0f, 1.0f}) {
            // The bars mirror around the phone: the inner pair at x 28 and 100, the shorter outer
            // pair at 14 and 114.
            c.Shape([side](float x, float y) { return RoundedBox(x, y, 64 + side * 36, 64, 3.5f, 16, 3); }, Ink);
            c.Shape([side](float x, float y) { return RoundedBox(x, y, 64 + side * 50, 64, 3.5f, 10, 3); }, Ink);
        }
    } else {
        c.Shape(Slash, Off);
    }
    return c.ToSprite(path);
}

} // namespace

std::shared_ptr<Engine::Sprite> PopupSprites::Paint(std::string_view path) {
    // Inside this struct the plain name Chest means the path constant, so the painter function
    // needs the Game:: prefix; the same goes for GaugeArrow.
    if (path == Chest) return Game::Chest(path);
    if (path == GaugeArrow) return Game::GaugeArrow(path);
    if (path == SoundOn) return Speaker(path, true);
    if (path == SoundOff) return Speaker(path, false);
    if (path == VibrationOn) return Phone(path, true);
    if (path == VibrationOff) return Phone(path, false);
    // An unknown path throws, so a path added to All also needs a branch here.
    throw std::invalid_argument("No popup sprite \"" + std::string(path) + "\".");
}

void PopupSprites::Register() { Paint::RegisterPaintedSprites(All, &Paint); }

} // namespace Game
