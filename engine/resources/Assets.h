#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A text file of the content folder (.txt, .json, .csv, .bytes, ...), as its bytes.
struct TextAsset {
    std::string Text;
};

// A decoded image: 8-bit RGBA pixels, rows from the top.
struct ImageData {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

} // namespace Engine
