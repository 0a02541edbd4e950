#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Paint {

// Signed distance in pixels from a point to a shape: negative inside, positive outside.
using Distance = std::function<float(float x, float y)>;
// The colour a shape lays at a point: a gradient, or a glow whose alpha fades.
using Fill = std::function<Engine::Color(float x, float y)>;

// The painter the interface's code-drawn sprites share: shapes given by signed distances in pixels,
// antialiased over one pixel and laid over each other in order, with y growing upwards from the bottom row.
class SpriteCanvas {
public:
    SpriteCanvas(int width, int height);

    void Shape(const Distance& distance, const Engine::Color& color);
    // A shape whose colour changes from point to point; its alpha scales the coverage.
    void Shape(const Distance& distance, const Fill& fill);
    // Clears what the shape covers (holes through everything painted so far).
    void Cut(const Distance& distance);

    std::shared_ptr<Engine::Texture2D> ToTexture(const std::string& name) const;
    // The sprite is named after its resource path; `border` is its nine-slice border in pixels.
    std::shared_ptr<Engine::Sprite> ToSprite(std::string_view path, Engine::Vector4 border = Engine::Vector4(0.0f)) const;

private:
    int _width;
    int _height;
    std::vector<Engine::Color> _pixels;
};

// A box of half extents hw, hh centred on (cx, cy), its corners rounded by r.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r);
float Circle(float x, float y, float cx, float cy, float r);
// An axis-aligned ellipse of radii rx, ry (the distance is close to exact near the rim, enough to antialias it).
float Ellipse(float x, float y, float cx, float cy, float rx, float ry);
// A convex polygon given counter-clockwise.
float Polygon(float x, float y, std::initializer_list<Engine::Vector2> points);
float Polygon(float x, float y, const std::vector<Engine::Vector2>& points);

} // namespace Game::Paint
