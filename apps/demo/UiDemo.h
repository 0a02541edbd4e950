#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace Demo {

// A place of the UI demonstration, in screen pixels (y up): a point that shows a known colour,
// or a label's box that must hold visible text.
struct UiProbe {
    std::string Name;
    Engine::Vector2 Point;       // colour probes
    Engine::Color Expected;
    bool IsText = false;         // text probes: Box holds light glyph pixels
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// Builds the UI demonstration in the current runtime on a portrait canvas (1080x1920
// reference): a gem counter with an icon, a bar filled to 60 %, a button, a label in English,
// Japanese and Korean, and a popup panel with a clipped scroll list. Returns the probes.
std::vector<UiProbe> BuildUiScene();

} // namespace Demo
