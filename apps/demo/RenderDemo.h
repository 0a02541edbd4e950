#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace Demo {

// A place of the render demonstration that shows a known colour: screenshot checks project it
// with the main camera and compare the pixel.
struct Probe {
    std::string Name;
    Engine::Vector3 World;
    Engine::Color Expected;
};

// Builds the render demonstration in the current runtime: a curved road strip with a centre
// line, ground, boxes and capsules in several colours, a sun, fog and a sky gradient, a
// particle fountain, an orbiting ball with a trail, 3D text (Latin, Japanese, Korean, an
// inline sprite) and a 2D overlay bar. Returns the probes.
std::vector<Probe> BuildRenderScene();

} // namespace Demo
