#pragma once
// Pixels of a picture read back from the screen (`GlBackend::ReadPixels`: RGBA, 8 bits a channel,
// its rows from the top), addressed from the lower left as the screen's own points are.
#include "engine/math/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Screenshot {

// The pixel at (x, y), both inside the picture; opaque.
inline Engine::Color PixelAt(const std::vector<uint8_t>& rgba, int width, int height, int x, int y) {
    const size_t row = static_cast<size_t>(height - 1 - y);
    const uint8_t* p = &rgba[(row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

} // namespace Screenshot
