#pragma once

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiMesh.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct TextSettings {
    float FontSize = 36.0f;      // canvas units
    Color TextColor = Color::White();
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool RichText = true;
    bool Bold = false;
    bool Italic = false;
    bool WordWrap = true;
    float WrapWidth = 0.0f;      // 0: no wrapping
    float LineSpacing = 1.0f;    // multiplies the line height
    // Screen pixels per canvas unit where the text is drawn: glyphs are rasterised at that size
    // so that they map one texel to one pixel.
    float PixelScale = 1.0f;
    const std::vector<std::shared_ptr<Sprite>>* Sprites = nullptr;
};

struct TextMetrics {
    float Width = 0;   // widest line, canvas units
    float Height = 0;  // all lines
    int LineCount = 0;
    // Characters no face of the font chain has (drawn as the replacement glyph).
    int MissingGlyphs = 0;
};

// Lays a label's text out in canvas units: rich-text elements, glyphs of the engine's font
// chain (Latin, then Japanese and Korean faces) at the pixel size the text is seen at, word
// wrapping (CJK text may break between any two characters), alignment inside a rectangle.
class TextGenerator {
public:
    // Quads for the text inside `rect` (local space); returns the metrics of what was laid out.
    static TextMetrics Generate(std::string_view text, const TextSettings& settings, const UiRect& rect, UiMesh* mesh);
    // Size without drawing.
    static TextMetrics Measure(std::string_view text, const TextSettings& settings) {
        return Generate(text, settings, {}, nullptr);
    }
};

} // namespace Engine
