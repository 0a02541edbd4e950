#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class RigRenderer;

// Draws monster rigs in software: every active part's triangles, in vertex colours lit per face
// from the upper left, into a colour and depth buffer of its own (kept between draws, so a
// picture redrawn every frame allocates nothing once its rigs are known), then a dark outline
// around the silhouette. Points go to the picture through `toView` (x right, y up, z towards the
// viewer, in view units) and `pixelsPerUnit` from the picture's centre plus `centre`.
class RigRasterizer {
public:
    void Begin(int width, int height);
    void Draw(const RigRenderer& rig, const Engine::Matrix4x4& toView, float pixelsPerUnit, Engine::Vector2 centre);
    void Outline(int width, Engine::Color color);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Rows from the bottom.
    const std::vector<Engine::Color>& Pixels() const { return _pixels; }

    // The view-space bounds of a rig's active parts (false when it draws nothing).
    static bool Bounds(const RigRenderer& rig, const Engine::Matrix4x4& toView, Engine::Vector3& low, Engine::Vector3& high);

private:
    int _width = 0;
    int _height = 0;
    std::vector<Engine::Color> _pixels;
    std::vector<uint8_t> _mask;
    std::vector<uint8_t> _grown;
    std::vector<float> _depth;
    std::vector<Engine::Vector3> _transformed;
};

} // namespace Game
