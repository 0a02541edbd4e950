/*
 * Paints a monster's icon in software and hands it over as a sprite. Every shape is described by a
 * distance function that is negative inside; one shared fill routine samples it at pixel centres,
 * turns it into edge coverage and blends the colour into the image. The drawing has no depth, so
 * the order of calls decides what covers what: parts behind the body come first, then legs, body,
 * head, and finally the face. Sizes are fractions of the image width, so the same drawing serves
 * any resolution.
 */
#include "game/content/monsters/MonsterSprites.h"

#include "engine/render/Texture2D.h"
#include "game/content/monsters/MonsterLooks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Game {

using Engine::Color;

namespace {

constexpr float Pi = 3.14159265f;

// A small anti-aliased painter over an RGBA image. Coordinates are in units of the image's
// width, from the top-left corner, y down.
class Painter {
public:
    // The image is square and starts fully transparent, so whatever no shape touches stays clear.
    explicit Painter(int pixels) : _size(pixels), _pixels(static_cast<size_t>(pixels) * pixels, Color::Clear()) {}

    // A filled ellipse, turned by `degrees`, with an outline of `outline` units drawn around it.
    void Ellipse(float cx, float cy, float rx, float ry, const Color& fill, float degrees = 0.0f, float outline = 0.0f,
                 const Color& line = Color::Black()) {
        // The point is turned back into the ellipse's own axes before it is measured. As y runs
        // down, positive degrees turn the shape clockwise on screen.
        float c = std::cos(degrees * Pi / 180.0f), s = std::sin(degrees * Pi / 180.0f);
        auto distance = [=](float x, float y) {
            float dx = x - cx, dy = y - cy;
            float u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
            // k is 1 on the rim, below 1 inside and above 1 outside. For radii 0.2 and 0.1, a
            // point 0.02 beyond the long end has k = 1.1 and a distance of 0.01, so the estimate
            // runs short along the longer axis; for a circle it is exact.
            float k = std::sqrt(u * u + v * v);
            // Approximate distance to the rim in units: scale by the smaller radius.
            return (k - 1.0f) * std::min(rx, ry);
        };
        // The larger radius is used both ways, so the box holds the filled ellipse at any turn.
        float r = std::max(rx, ry) + outline;
        Fill(cx - r, cy - r, cx + r, cy + r, distance, fill, outline, line);
    }
    void Circle(float cx, float cy, float r, const Color& fill, float outline = 0.0f, const Color& line = Color::Black()) {
        Ellipse(cx, cy, r, r, fill, 0.0f, outline, line);
    }
    void Triangle(float ax, float ay, float bx, float by, float qx, float qy, const Color& fill, float outline = 0.0f,
                  const Color& line = Color::Black()) {
        // Signed distance to a triangle (negative inside).
        auto distance = [=](float x, float y) {
            // The distance is the smallest one to the three edges. The sign comes from counting on
            // which side of each edge the point lies: three equal votes (3 or -3) mean inside, a
            // mix such as 1 means outside. Accepting both totals makes either winding work, which
            // matters because shapes mirrored by `side` reverse theirs.
            float px[3] = {ax, bx, qx}, py[3] = {ay, by, qy};
            float best = 1e9f;
            int sign = 0;
            for (int i = 0; i < 3; ++i) {
                int j = (i + 1) % 3;
                float ex = px[j] - px[i], ey = py[j] - py[i];
                float wx = x - px[i], wy = y - py[i];
                // Clamping keeps the nearest point on the edge itself, so beyond a corner the
                // distance is to that corner. The divisor is the squared edge length, so no two
                // corners may coincide.
                float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                float dx = wx - ex * t, dy = wy - ey * t;
                best = std::min(best, dx * dx + dy * dy);
                float cross = ex * wy - ey * wx;
                sign += cross > 0 ? 1 : -1;
            }
            float d = std::sqrt(best);
            return (sign == 3 || sign == -3) ? -d : d;
        };
        float x0 = std::min({ax, bx, qx}) - outline, x1 = std::max({ax, bx, qx}) + outline;
        float y0 = std::min({ay, by, qy}) - outline, y1 = std::max({ay, by, qy}) + outline;
        Fill(x0, y0, x1, y1, distance, fill, outline, line);
    }
    void Line(float ax, float ay, float bx, float by, float width, const Color& color) {
        auto distance = [=](float x, float y) {
            float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
            // The clamp gives the line rounded ends. The ends must differ, since the squared
            // length is the divisor; `width` is the full thickness, hence the half below.
            float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            float dx = wx - ex * t, dy = wy - ey * t;
            return std::sqrt(dx * dx + dy * dy) - width * 0.5f;
        };
        Fill(std::min(ax, bx) - width, std::min(ay, by) - width, std::max(ax, bx) + width, std::max(ay, by) + width,
             distance, color, 0.0f, color);
    }
    void Ring(float cx, float cy, float rx, float ry, float width, const Color& color) {
        auto distance = [=](float x, float y) {
            float u = (x - cx) / rx, v = (y - cy) / ry;
            // The absolute value measures from the rim both inwards and outwards, so only a band
            // of `width` around it is filled and the middle stays open.
            return std::fabs(std::sqrt(u * u + v * v) - 1.0f) * std::min(rx, ry) - width * 0.5f;
        };
        Fill(cx - rx - width, cy - ry - width, cx + rx + width, cy + ry + width, distance, color, 0.0f, color);
    }

    std::shared_ptr<Engine::Texture2D> ToTexture(const std::string& name) const {
        auto texture = std::make_shared<Engine::Texture2D>(_size, _size, Color::Clear());
        texture->Name = name;
        // Row 0 of the painter is the top of the picture, and rows are passed to the texture in
        // that same order.
        for (int y = 0; y < _size; ++y)
            for (int x = 0; x < _size; ++x) texture->SetPixel(x, y, _pixels[static_cast<size_t>(y) * _size + x]);
        texture->Apply();
        return texture;
    }

private:
    template <class Distance>
    void Fill(float x0, float y0, float x1, float y1, Distance distance, const Color& fill, float outline,
              const Color& line) {
        const float pixel = 1.0f / static_cast<float>(_size);
        // The box is widened by a pixel for the soft edge and cut to the image. A shape wholly
        // outside leaves an empty range, so nothing is written.
        int px0 = std::max(0, static_cast<int>(std::floor(x0 * _size)) - 1);
        int py0 = std::max(0, static_cast<int>(std::floor(y0 * _size)) - 1);
        int px1 = std::min(_size - 1, static_cast<int>(std::ceil(x1 * _size)) + 1);
        int py1 = std::min(_size - 1, static_cast<int>(std::ceil(y1 * _size)) + 1);
        for (int py = py0; py <= py1; ++py)
            for (int px = px0; px <= px1; ++px) {
                float d = distance((px + 0.5f) * pixel, (py + 0.5f) * pixel);
                // The outline is the whole shape grown by `outline`, laid down first; the fill
                // then covers its inside and leaves the rim. A translucent fill would let the line
                // colour show through.
                if (outline > 0.0f) Blend(px, py, line, Coverage(d - outline, pixel));
                Blend(px, py, fill, Coverage(d, pixel));
            }
    }
    // The edge is softened over one pixel: half a pixel inside gives 1, on the edge 0.5, half a
    // pixel outside 0.
    static float Coverage(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }
    void Blend(int x, int y, const Color& c, float coverage) {
        float a = c.a * coverage;
        if (a <= 0.0f) return;
        Color& dst = _pixels[static_cast<size_t>(y) * _size + x];
        // Source-over blending with colours not multiplied by alpha, hence the division by outA.
        // Half-covered white on opaque black gives 0.5 grey with alpha 1; on a clear pixel the
        // colour stays pure white with alpha 0.5, so edges do not darken.
        float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        auto mix = [&](float src, float d) { return (src * a + d * dst.a * (1.0f - a)) / outA; };
        dst = Color(mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), outA);
    }

    int _size;
    std::vector<Color> _pixels;
};

Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// Each eye is layered from back to front: white, iris, pupil, glint. The iris and pupil shift
// outwards with `side`, while the glint shifts left in both eyes, as if lit from one direction.
void DrawEyes(Painter& p, const MonsterLook& look, float cx, float cy, float r) {
    for (int side : {-1, 1}) {
        float ex = cx + side * r * 0.42f, ey = cy - r * 0.05f;
        p.Ellipse(ex, ey, r * 0.27f, r * 0.31f, Color::White(), 0.0f, r * 0.04f, Shade(look.Palette.Body, 0.35f));
        p.Ellipse(ex + side * r * 0.04f, ey + r * 0.04f, r * 0.17f, r * 0.2f, look.Palette.Eye);
        p.Circle(ex + side * r * 0.04f, ey + r * 0.05f, r * 0.09f, Color(0.06f, 0.05f, 0.08f, 1));
        p.Circle(ex - r * 0.05f, ey - r * 0.07f, r * 0.05f, Color::White());
    }
    // A small smile.
    p.Ellipse(cx, cy + r * 0.42f, r * 0.16f, r * 0.08f, Shade(look.Palette.Body, 0.3f));
}

// The monster seen from the front, filling the image: the same plan, palette and features as
// its rig, so the icon and the model agree.
void DrawMonster(Painter& p, const MonsterLook& look) {
    const MonsterPalette& pal = look.Palette;
    const float ol = 0.012f;                  // outline width
    const Color line = Shade(pal.Body, 0.35f);
    const auto has = [&](Feature f) { return Has(look.Features, f); };

    // These start values are the walker's; the other plans replace just what differs. Since y runs
    // down, a smaller y is higher.
    float bodyX = 0.5f, bodyY = 0.64f, bodyRx = 0.25f, bodyRy = 0.22f;
    float headX = 0.5f, headY = 0.38f, headR = 0.2f;
    switch (look.Plan) {
    case BodyPlan::Walker: break;
    case BodyPlan::FourLegged: bodyRx = 0.28f, bodyRy = 0.17f, bodyY = 0.66f, headY = 0.42f; break;
    case BodyPlan::Flyer: bodyY = 0.58f, bodyRx = 0.22f, bodyRy = 0.2f, headY = 0.38f, headR = 0.19f; break;
    case BodyPlan::Blob: bodyY = 0.6f, bodyRx = 0.34f, bodyRy = 0.28f, headY = 0.52f, headR = 0.2f; break;
    case BodyPlan::Crawler: bodyY = 0.7f, bodyRx = 0.3f, bodyRy = 0.14f, headY = 0.5f, headR = 0.18f; break;
    }
    // A blob gets no head circle, but its head values still place the eyes and the head features
    // on the body.
    bool ownHead = look.Plan != BodyPlan::Blob;

    // Ground shadow.
    p.Ellipse(0.5f, 0.92f, 0.3f, 0.045f, Color(0, 0, 0, 0.22f));

    // Behind the body: wings, tail, petals.
    if (has(Feature::Wings))
        for (int side : {-1, 1})
            p.Ellipse(bodyX + side * (bodyRx + 0.12f), bodyY - 0.08f, 0.16f, 0.08f, pal.Accent, side * -25.0f, ol, line);
    if (has(Feature::Tail) && look.Plan != BodyPlan::Crawler)
        p.Ellipse(bodyX + bodyRx * 0.9f, bodyY - 0.06f, 0.05f, 0.13f, pal.Body, 35.0f, ol, line);
    if (has(Feature::Stinger))
        p.Triangle(bodyX + bodyRx * 0.8f, bodyY - bodyRy * 0.5f, bodyX + bodyRx * 1.1f, bodyY - bodyRy * 1.8f,
                   bodyX + bodyRx * 1.0f, bodyY - bodyRy * 0.2f, pal.Accent, ol, line);
    if (has(Feature::Petals) && ownHead) {
        // Six petals stand 60 degrees apart. Adding 90 degrees points the longer radius away from
        // the head, whose circle is painted later and hides their inner ends.
        int n = 6;
        for (int i = 0; i < n; ++i) {
            float a = 2.0f * Pi * i / n;
            p.Ellipse(headX + std::cos(a) * headR * 1.05f, headY + std::sin(a) * headR * 1.05f, headR * 0.36f,
                      headR * 0.55f, pal.Accent, a * 180.0f / Pi + 90.0f, ol, line);
        }
    }

    // Legs.
    int legs = look.Plan == BodyPlan::Crawler ? std::max(0, look.LegPairs < 0 ? 3 : look.LegPairs) : 0;
    if (look.Plan == BodyPlan::Walker || look.Plan == BodyPlan::FourLegged || look.Plan == BodyPlan::Flyer) {
        int n = look.Plan == BodyPlan::FourLegged ? 4 : 2;
        for (int i = 0; i < n; ++i) {
            // Centres the row of legs under the body: four legs land at -0.21, -0.07, 0.07 and
            // 0.21 from the middle, two at -0.08 and 0.08.
            float x = bodyX + (static_cast<float>(i) - (n - 1) * 0.5f) * (n == 4 ? 0.14f : 0.16f);
            float len = look.Plan == BodyPlan::Flyer ? 0.06f : 0.1f;
            p.Ellipse(x, bodyY + bodyRy + len * 0.4f, 0.045f, len, Shade(pal.Body, 0.85f), 0.0f, ol, line);
        }
    }
    // Runs for crawlers alone, as `legs` is 0 for other plans. Each further pair starts farther
    // out and reaches 0.03 wider, so the legs fan out instead of overlapping.
    for (int i = 0; i < legs; ++i)
        for (int side : {-1, 1})
            p.Line(bodyX + side * bodyRx * (0.4f + 0.2f * i), bodyY, bodyX + side * (bodyRx + 0.06f + 0.03f * i),
                   bodyY + bodyRy + 0.06f, 0.025f, Shade(pal.Body, 0.6f));

    // Body with belly and shell.
    if (has(Feature::Shell))
        p.Ellipse(bodyX, bodyY - bodyRy * 0.35f, bodyRx * 1.08f, bodyRy * 0.95f, pal.Accent, 0.0f, ol, line);
    // Painted over the shell, which therefore shows mainly as a rim above the back: its top is 1.3
    // body radii above the centre, the body's is 1.
    p.Ellipse(bodyX, bodyY, bodyRx, bodyRy, pal.Body, 0.0f, ol, line);
    p.Ellipse(bodyX, bodyY + bodyRy * 0.2f, bodyRx * 0.62f, bodyRy * 0.62f, pal.Belly);
    if (has(Feature::Spikes))
        for (int i = -1; i <= 1; ++i) {
            float x = bodyX + i * bodyRx * 0.55f;
            // The middle spike sits higher than its neighbours to follow the curve of the back.
            float y = bodyY - bodyRy * (i == 0 ? 0.98f : 0.8f);
            p.Triangle(x - 0.035f, y + 0.02f, x + 0.035f, y + 0.02f, x, y - 0.08f, pal.Accent, ol * 0.6f, line);
        }
    if (look.Plan == BodyPlan::Walker)
        for (int side : {-1, 1})
            p.Ellipse(bodyX + side * bodyRx * 0.98f, bodyY + 0.02f, 0.045f, 0.09f, pal.Body, side * 20.0f, ol, line);

    // Head and its features.
    if (has(Feature::Ears))
        for (int side : {-1, 1})
            p.Triangle(headX + side * headR * 0.35f, headY - headR * 0.6f, headX + side * headR * 1.0f,
                       headY - headR * 0.25f, headX + side * headR * 0.85f, headY - headR * 1.35f,
                       Shade(pal.Body, 0.92f), ol, line);
    if (has(Feature::LongEars))
        for (int side : {-1, 1})
            p.Ellipse(headX + side * headR * 0.45f, headY - headR * 1.3f, headR * 0.22f, headR * 0.7f, pal.Body,
                      side * 12.0f, ol, line);
    if (has(Feature::Antennae))
        for (int side : {-1, 1}) {
            float tx = headX + side * headR * 0.75f, ty = headY - headR * 1.55f;
            p.Line(headX + side * headR * 0.3f, headY - headR * 0.8f, tx, ty, 0.014f, Shade(pal.Body, 0.5f));
            p.Circle(tx, ty, 0.03f, pal.Accent, ol * 0.6f, line);
        }
    // The flyer's hood comes before the head so the face lies over it; the mushroom cap of other
    // plans comes after the head and covers its top.
    if (has(Feature::Cap) && look.Plan == BodyPlan::Flyer)
        p.Triangle(headX - headR * 1.2f, headY + headR * 0.6f, headX + headR * 1.2f, headY + headR * 0.6f, headX,
                   headY - headR * 1.9f, pal.Accent, ol, line);
    if (ownHead) {
        p.Circle(headX, headY, headR, pal.Body, ol, line);
        p.Ellipse(headX, headY + headR * 0.38f, headR * 0.5f, headR * 0.33f, pal.Belly);
    }
    if (has(Feature::Cap) && look.Plan != BodyPlan::Flyer) {
        p.Ellipse(headX, headY - headR * 0.75f, headR * 1.45f, headR * 0.7f, pal.Accent, 0.0f, ol, line);
        for (int i = -1; i <= 1; ++i)
            p.Circle(headX + i * headR * 0.7f, headY - headR * (i == 0 ? 1.05f : 0.8f), headR * 0.16f,
                     Color(1, 0.98f, 0.94f, 1));
    }
    if (has(Feature::Horns))
        for (int side : {-1, 1})
            p.Triangle(headX + side * headR * 0.25f, headY - headR * 0.8f, headX + side * headR * 0.65f,
                       headY - headR * 0.7f, headX + side * headR * 0.75f, headY - headR * 1.5f, pal.Accent, ol, line);
    if (has(Feature::Petals) && !ownHead)
        for (int i = 0; i < 5; ++i) {
            // Fans five petals around straight up, which is -90 degrees with y down; the outermost
            // lean 0.9 radians to either side.
            float a = -Pi * 0.5f + (static_cast<float>(i) - 2.0f) * 0.45f;
            p.Ellipse(bodyX + std::cos(a) * bodyRx * 0.7f, bodyY - bodyRy - 0.04f + std::sin(a) * 0.02f + 0.02f, 0.04f,
                      0.09f, pal.Accent, a * 180.0f / Pi + 90.0f, ol, line);
        }
    if (has(Feature::Halo)) p.Ring(headX, headY - headR * 1.45f, headR * 0.7f, headR * 0.2f, 0.022f, Color(1, 0.88f, 0.4f, 1));
    // The eyes follow the cap and horns so that neither can hide them, and the beak comes last,
    // over the smile.
    DrawEyes(p, look, headX, headY, headR);
    if (has(Feature::Beak))
        p.Triangle(headX - headR * 0.22f, headY + headR * 0.2f, headX + headR * 0.22f, headY + headR * 0.2f, headX,
                   headY + headR * 0.62f, pal.Accent, ol * 0.6f, line);
}

} // namespace

std::shared_ptr<Engine::Sprite> DrawMonsterSprite(MonsterType type, int pixels) {
    const MonsterLook* look = FindMonsterLook(type);
    if (!look) throw std::invalid_argument("No monster look for type " + ToString(type));
    if (pixels < 8) throw std::invalid_argument("A monster sprite needs at least 8 pixels");
    // Both checks are done by now, so no image is allocated for a type without a look or for a
    // size too small.
    Painter painter(pixels);
    DrawMonster(painter, *look);
    auto sprite = Engine::Sprite::FromTexture(painter.ToTexture(ToString(type)), static_cast<float>(pixels));
    sprite->Name = ToString(type);
    return sprite;
}

} // namespace Game
