/*
 * Reads font files through stb_truetype and reports metrics and glyph bitmaps scaled to a
 * requested pixel height. Load, FromMemory and FontLibrary::Get all go through FromShared, which
 * checks the data and prepares the face; the other Font methods rely on that having succeeded.
 * FontLibrary keeps loaded faces and file contents for reuse and builds the default fallback
 * chains from them.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <fstream>
#include <map>
#include <mutex>

namespace Engine {

// stb_truetype keeps a pointer into the file's bytes and does not copy them, so the Font holds
// _data for as long as it uses Face.
struct Font::Info {
    stbtt_fontinfo Face{};
};

// Defined here because destroying the owned Info needs its complete type.
Font::~Font() = default;

namespace {
std::shared_ptr<const std::vector<uint8_t>> ReadFile(const std::string& path) {
    // Opening at the end makes tellg return the file size; the read below first seeks back to the
    // start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0) return nullptr;
    auto data = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data->data()), size)) return nullptr;
    return data;
}

// Names a face by file name and index: "fonts/a.ttc" with index 1 gives "a.ttc#1".
std::string FaceName(const std::string& path, int index) {
    auto slash = path.find_last_of('/');
    return (slash == std::string::npos ? path : path.substr(slash + 1)) + "#" + std::to_string(index);
}
} // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int index) {
    auto data = ReadFile(path);
    if (!data) {
        Log::Error("Font: cannot read '" + path + "'");
        return nullptr;
    }
    return FromShared(std::move(data), index, FaceName(path, index));
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> data, int index, std::string name) {
    return FromShared(std::make_shared<const std::vector<uint8_t>>(std::move(data)), index, std::move(name));
}

std::shared_ptr<Font> Font::FromShared(std::shared_ptr<const std::vector<uint8_t>> data, int index, std::string name) {
    std::shared_ptr<Font> font(new Font());
    font->_data = std::move(data);
    font->_name = std::move(name);
    font->_info = std::make_unique<Info>();
    const std::vector<uint8_t>& bytes = *font->_data;
    // stb_truetype reads its offsets unchecked: refuse what is too short to hold a table directory.
    if (bytes.size() < 12 || index < 0 || index >= stbtt_GetNumberOfFonts(bytes.data())) {
        Log::Error("Font: '" + font->_name + "' is not a font file with face " + std::to_string(index));
        return nullptr;
    }
    // A collection holds several faces, each starting at its own offset in the shared bytes.
    int offset = stbtt_GetFontOffsetForIndex(bytes.data(), index);
    if (offset < 0 || static_cast<size_t>(offset) >= bytes.size() ||
        !stbtt_InitFont(&font->_info->Face, bytes.data(), offset)) {
        Log::Error("Font: cannot read face " + std::to_string(index) + " of '" + font->_name + "'");
        return nullptr;
    }
    return font;
}

int Font::GlyphIndex(uint32_t codepoint) const {
    // Returns 0, the font's missing-glyph entry, when the face has no glyph for the codepoint.
    return stbtt_FindGlyphIndex(&_info->Face, static_cast<int>(codepoint));
}

float Font::ScaleForPixelHeight(float pixelHeight) const { return stbtt_ScaleForPixelHeight(&_info->Face, pixelHeight); }

Font::VerticalMetrics Font::Metrics(float pixelHeight) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_info->Face, &ascent, &descent, &gap);
    // The scale makes ascent minus descent equal the pixel height: with 800 and -200 font units, a
    // height of 20 gives 0.02, so ascent 16 and descent -4.
    float s = ScaleForPixelHeight(pixelHeight);
    return {ascent * s, descent * s, gap * s};
}

Font::GlyphMetrics Font::Glyph(int glyphIndex, float pixelHeight) const {
    float s = ScaleForPixelHeight(pixelHeight);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_info->Face, glyphIndex, &advance, &bearing);
    GlyphMetrics m;
    m.Advance = advance * s;
    // The box comes back in whole pixels, already scaled and with y pointing down, unlike the
    // advance, which is scaled by hand.
    stbtt_GetGlyphBitmapBox(&_info->Face, glyphIndex, s, s, &m.X0, &m.Y0, &m.X1, &m.Y1);
    return m;
}

float Font::Kerning(int leftGlyph, int rightGlyph, float pixelHeight) const {
    return stbtt_GetGlyphKernAdvance(&_info->Face, leftGlyph, rightGlyph) * ScaleForPixelHeight(pixelHeight);
}

// Writes one coverage byte per pixel in rows of w bytes with no padding, so out must hold w * h
// bytes. Glyphs without an outline, such as a space, have an empty box and are skipped.
void Font::Rasterize(int glyphIndex, float pixelHeight, uint8_t* out, int w, int h) const {
    if (w <= 0 || h <= 0) return;
    float s = ScaleForPixelHeight(pixelHeight);
    stbtt_MakeGlyphBitmap(&_info->Face, out, w, h, w, s, s, glyphIndex);
}

namespace {
// Guards both the face cache and the table of file bytes inside FontLibrary::Get.
std::mutex libraryMutex;
std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
    return cache;
}
} // namespace

std::shared_ptr<Font> FontLibrary::Get(const std::string& path, int index) {
    std::lock_guard lock(libraryMutex);
    auto key = std::make_pair(path, index);
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Faces of one collection share the file's bytes.
    static std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files;
    // A failed read leaves a null entry, so asking for another face of the same path tries the
    // file again, while the same face is answered from the cache.
    auto& bytes = files[path];
    if (!bytes) bytes = ReadFile(path);
    std::shared_ptr<Font> font;
    if (bytes) font = Font::FromShared(bytes, index, FaceName(path, index));
    else Log::Error("Font: cannot read '" + path + "'");
    cache[key] = font; // a failure is remembered too, so it is reported once
    return font;
}

// Both chains are built once, on the first call whatever the style, and the returned reference
// stays valid afterwards. Fonts that fail to load are left out, and the rest keep their order:
// Latin, Japanese, Korean. The library lock is taken inside each Get, so it must not be held here.
const std::vector<std::shared_ptr<Font>>& FontLibrary::DefaultChain(FontStyle style) {
    auto build = [](const char* latin, const char* cjk) {
        std::vector<std::shared_ptr<Font>> chain;
        for (auto font : {Get(latin), Get(cjk, CjkJapaneseIndex), Get(cjk, CjkKoreanIndex)})
            if (font) chain.push_back(font);
        if (chain.empty()) Log::Warning("FontLibrary: no font found; text will not be drawn");
        return chain;
    };
    static const auto regular = build(LatinRegularPath, CjkRegularPath);
    static const auto bold = build(LatinBoldPath, CjkBoldPath);
    return style == FontStyle::Bold ? bold : regular;
}

} // namespace Engine
