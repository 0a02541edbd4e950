#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

// Texture rectangle in 0..1, v from the top of the image.
struct UvRect {
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
    bool operator==(const UvRect&) const = default;
};

// A glyph cache for one chain of fonts at one pixel height: glyphs are rasterised on first use
// into a white texture whose alpha is the coverage, packed in shelves. The texture doubles
// (up to 4096 x 4096) when full; glyph rectangles are kept in pixels, so ask UvOf after all
// the glyphs of a text are in.
class FontAtlas {
public:
    struct Glyph {
        uint32_t Codepoint = 0;
        bool Found = false;       // some face of the chain has it
        int Face = -1;            // index in the chain
        int GlyphIndex = 0;
        int X = 0, Y = 0, W = 0, H = 0; // pixels in the atlas (W or H 0: nothing to draw, e.g. space)
        float OffsetX = 0;        // bitmap's left edge from the pen, pixels
        float OffsetY = 0;        // bitmap's top edge above the baseline, pixels
        float Advance = 0;        // pixels
    };

    FontAtlas(std::vector<std::shared_ptr<Font>> chain, int pixelHeight);

    int PixelHeight() const { return _pixelHeight; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; } // below zero
    float LineHeight() const { return _ascent - _descent + _lineGap; }

    // The glyph for a code point; the chain's replacement glyph (or an empty one) when none
    // of its faces has it. The reference stays valid for the atlas' life.
    const Glyph& GetGlyph(uint32_t codepoint);
    float Kerning(const Glyph& left, const Glyph& right) const;
    UvRect UvOf(const Glyph& glyph) const;

    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    size_t GlyphCount() const { return _glyphs.size(); }
    bool Empty() const { return _chain.empty(); }

    // A shared atlas of the default font chain, per style and pixel height.
    static const std::shared_ptr<FontAtlas>& Shared(FontStyle style, int pixelHeight);

private:
    bool Place(int w, int h, int& x, int& y);
    Glyph Build(uint32_t codepoint);

    std::vector<std::shared_ptr<Font>> _chain;
    int _pixelHeight;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    std::shared_ptr<Texture2D> _texture;
    std::unordered_map<uint32_t, std::unique_ptr<Glyph>> _glyphs;
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
    bool _fullReported = false;
};

} // namespace Engine
