#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// One face of a TrueType/OpenType file (a .ttc collection holds several; index picks one),
// read through stb_truetype, the one text rasteriser of the engine.
class Font {
public:
    struct VerticalMetrics {
        float Ascent = 0, Descent = 0, LineGap = 0; // pixels at the requested height; descent < 0
    };
    struct GlyphMetrics {
        float Advance = 0;     // pixels
        int X0 = 0, Y0 = 0;    // bitmap box relative to the pen on the baseline, y down
        int X1 = 0, Y1 = 0;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (and an error line) when the file is missing, damaged or has no such face.
    static std::shared_ptr<Font> Load(const std::string& path, int index = 0);
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> data, int index, std::string name);
    // A face of bytes shared with other faces of the same collection.
    static std::shared_ptr<Font> FromShared(std::shared_ptr<const std::vector<uint8_t>> data, int index, std::string name);

    const std::string& Name() const { return _name; }
    int GlyphIndex(uint32_t codepoint) const; // 0 when the face has no glyph for it
    bool HasGlyph(uint32_t codepoint) const { return GlyphIndex(codepoint) != 0; }
    // Scale from font units to pixels so ascent - descent spans pixelHeight.
    float ScaleForPixelHeight(float pixelHeight) const;
    VerticalMetrics Metrics(float pixelHeight) const;
    GlyphMetrics Glyph(int glyphIndex, float pixelHeight) const;
    float Kerning(int leftGlyph, int rightGlyph, float pixelHeight) const;
    // 8-bit coverage of a glyph, rows from the top, into a buffer of w x h (stride w).
    void Rasterize(int glyphIndex, float pixelHeight, uint8_t* out, int w, int h) const;

private:
    Font() = default;
    struct Info;
    std::unique_ptr<Info> _info;
    std::shared_ptr<const std::vector<uint8_t>> _data;
    std::string _name;
};

enum class FontStyle { Regular, Bold };

// The fonts of the system the game draws with: DejaVu Sans for Latin, then Noto Sans CJK
// (its Japanese face, then its Korean one) for what DejaVu lacks. Loaded once, shared.
class FontLibrary {
public:
    // Faces in fallback order; missing files are skipped with a warning, once.
    static const std::vector<std::shared_ptr<Font>>& DefaultChain(FontStyle style);
    // A cached font by path and face index.
    static std::shared_ptr<Font> Get(const std::string& path, int index = 0);

    static constexpr const char* LatinRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* LatinBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* CjkRegularPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* CjkBoldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    static constexpr int CjkJapaneseIndex = 0;
    static constexpr int CjkKoreanIndex = 1;
};

} // namespace Engine
