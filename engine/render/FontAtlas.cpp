/*
 * Caches glyphs in a texture atlas. GetGlyph looks in the map first; on a miss Build finds the
 * first face with the code point, Place reserves a rectangle, and the coverage is written into the
 * texture's alpha. A code point no face has borrows the picture of a replacement glyph. Place may
 * enlarge the texture, so UvOf divides by its current size, and uvs taken earlier go stale.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace Engine {

namespace {
constexpr int InitialSize = 512;
constexpr int MaxSize = 4096;
constexpr int Padding = 1;
} // namespace

FontAtlas::FontAtlas(std::vector<std::shared_ptr<Font>> chain, int pixelHeight)
    : _chain(std::move(chain)), _pixelHeight(std::max(pixelHeight, 1)) {
    // Null faces go first, so the rest of the class can dereference each chain entry unchecked.
    std::erase(_chain, nullptr);
    if (!_chain.empty()) {
        auto m = _chain.front()->Metrics(static_cast<float>(_pixelHeight));
        _ascent = m.Ascent;
        _descent = m.Descent;
        _lineGap = m.LineGap;
    } else {
        // With no face, the height is split 80/20: 20 px gives ascent 16 and descent -4, so
        // LineHeight is still 20.
        _ascent = _pixelHeight * 0.8f;
        _descent = -_pixelHeight * 0.2f;
    }
    _texture = std::make_shared<Texture2D>(InitialSize, InitialSize, Color(1, 1, 1, 0));
    _texture->Name = "FontAtlas " + std::to_string(_pixelHeight);
}

bool FontAtlas::Place(int w, int h, int& x, int& y) {
    for (;;) {
        int size = _texture->Width();
        if (_shelfX + w + Padding > size) { // next shelf
            _shelfX = 1;
            _shelfY += _shelfHeight + Padding;
            _shelfHeight = 0;
        }
        // The width test matters even on a fresh shelf: at size 512 a glyph may be at most 510
        // wide, and a wider one falls through to the doubling.
        if (w + 2 * Padding <= size && _shelfY + h + Padding <= _texture->Height()) {
            x = _shelfX;
            y = _shelfY;
            _shelfX += w + Padding;
            _shelfHeight = std::max(_shelfHeight, h);
            return true;
        }
        if (size >= MaxSize) return false;
        // Double the square: glyphs keep their pixel places, only their uvs change.
        _texture->Resize(size * 2, size * 2, Color(1, 1, 1, 0));
    }
}

FontAtlas::Glyph FontAtlas::Build(uint32_t codepoint) {
    Glyph g;
    g.Codepoint = codepoint;
    for (size_t i = 0; i < _chain.size(); ++i) {
        int index = _chain[i]->GlyphIndex(codepoint);
        if (index != 0) {
            g.Found = true;
            g.Face = static_cast<int>(i);
            g.GlyphIndex = index;
            break;
        }
    }
    if (!g.Found) return g;
    const Font& font = *_chain[static_cast<size_t>(g.Face)];
    float px = static_cast<float>(_pixelHeight);
    auto m = font.Glyph(g.GlyphIndex, px);
    g.Advance = m.Advance;
    g.OffsetX = static_cast<float>(m.X0);
    g.OffsetY = static_cast<float>(-m.Y0);
    int w = m.X1 - m.X0, h = m.Y1 - m.Y0;
    // An empty box, such as a space, keeps Found and Advance but takes no atlas room.
    if (w <= 0 || h <= 0) return g;
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
        if (!_fullReported) Log::Warning("FontAtlas: atlas full at " + std::to_string(_pixelHeight) + " px; further glyphs are not drawn");
        _fullReported = true;
        return g;
    }
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);
    font.Rasterize(g.GlyphIndex, px, coverage.data(), w, h);
    // Pixels and stride are read only after Place, which may have resized the texture. Only alpha,
    // byte 3 of four, is written; the fill already made the colour white.
    auto& pixels = _texture->Pixels();
    int stride = _texture->Width();
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            pixels[(static_cast<size_t>(y + yy) * stride + x + xx) * 4 + 3] = coverage[static_cast<size_t>(yy) * w + xx];
    _texture->Apply();
    g.X = x;
    g.Y = y;
    g.W = w;
    g.H = h;
    return g;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(uint32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return *it->second;
    Glyph g = Build(codepoint);
    // Excluding both replacement characters ends the recursion: if '?' itself is missing, the
    // empty glyph is cached as is.
    if (!g.Found && codepoint != 0xFFFD && codepoint != '?') {
        // Draw the replacement character (or '?') in its place, keeping the asked code point.
        const Glyph& replacement = GetGlyph(_chain.empty() || !_chain.front()->HasGlyph(0xFFFD) ? '?' : 0xFFFD);
        g = replacement;
        g.Codepoint = codepoint;
        g.Found = false;
    }
    auto& slot = _glyphs[codepoint];
    slot = std::make_unique<Glyph>(g);
    return *slot;
}

float FontAtlas::Kerning(const Glyph& left, const Glyph& right) const {
    // Glyph indices mean something within one face only, so pairs from different faces, or without
    // a face, get no kerning.
    if (left.Face < 0 || left.Face != right.Face) return 0.0f;
    return _chain[static_cast<size_t>(left.Face)]->Kerning(left.GlyphIndex, right.GlyphIndex, static_cast<float>(_pixelHeight));
}

UvRect FontAtlas::UvOf(const Glyph& glyph) const {
    float w = static_cast<float>(_texture->Width()), h = static_cast<float>(_texture->Height());
    return {glyph.X / w, glyph.Y / h, (glyph.X + glyph.W) / w, (glyph.Y + glyph.H) / h};
}

const std::shared_ptr<FontAtlas>& FontAtlas::Shared(FontStyle style, int pixelHeight) {
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<FontAtlas>> atlases;
    std::lock_guard lock(mutex);
    // No entry is ever erased and std::map nodes do not move, so the returned reference outlives
    // the lock.
    auto& slot = atlases[{static_cast<int>(style), pixelHeight}];
    if (!slot) slot = std::make_shared<FontAtlas>(FontLibrary::DefaultChain(style), pixelHeight);
    return slot;
}

} // namespace Engine
