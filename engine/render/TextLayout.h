#pragma once

#include "engine/math/Color.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    float FontSize = 1.0f;     // line height in output units (world units or canvas pixels)
    Color TextColor = Color::White();
    TextAlignment Alignment = TextAlignment::MiddleCenter;
    float LineSpacing = 1.0f;  // multiplies the line height
    float MaxWidth = 0.0f;     // wrap lines longer than this; 0 never wraps
    bool RichText = true;      // tags: <sprite=N>, <color=#RRGGBB[AA]|name>, </color>, <b>, </b>, <br>
    bool Bold = false;
};

// One quad of laid-out text, in output units, y up, relative to the anchor the alignment names.
struct TextQuad {
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    UvRect Uv;
    Color QuadColor = Color::White();
    int SpriteIndex = -1;       // -1: a glyph; else the index of an inline sprite
    bool FromBoldAtlas = false; // the glyph is in the bold atlas (else the regular one)
    bool FauxBold = false;      // bold asked for without a bold atlas: draw it thickened
};

struct TextLayoutResult {
    std::vector<TextQuad> Quads;
    float Width = 0;  // widest line
    float Height = 0; // all lines
    int LineCount = 0;
};

// Lays text out with the glyphs of the given atlases (bold may be null: bold text then uses
// the regular atlas). Inline sprites come from `sprites` by index; an index beyond it draws
// nothing. Unknown or malformed tags are drawn as the text they are.
TextLayoutResult LayoutText(std::string_view utf8, const TextStyle& style, FontAtlas& regular, FontAtlas* bold = nullptr,
                            const std::vector<std::shared_ptr<Sprite>>* sprites = nullptr);

// Decodes UTF-8; malformed sequences become U+FFFD, one per bad byte.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

// The text without its rich-text tags (what a label shows as plain characters).
std::string StripRichTextTags(std::string_view text);

} // namespace Engine
