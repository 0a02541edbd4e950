/*
 * Turns UTF-8 text with optional rich-text tags into textured quads placed around an anchor. The
 * text is decoded to code points, which become a flat list of glyphs, sprites and newlines with
 * colour and weight already settled; that list is cut into lines by width, and the lines are then
 * placed and aligned. Measuring and placing share one advance function, so a line takes up the
 * width it was wrapped at. Tag stripping uses the same decoder and tag parser as the layout, so
 * both agree on what counts as a tag.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <optional>

namespace Engine {

// The lead byte gives the sequence length and the first payload bits, and each continuation byte
// adds six more. For E2 82 AC the value goes 0x2, 0x82, 0x20AC. The reserve is an upper bound,
// since a code point takes at least one byte.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = len > 0 && i + len <= text.size();
        for (int k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (ok) {
            out.push_back(cp);
            i += static_cast<size_t>(len);
        } else {
            out.push_back(0xFFFD);
            // Stepping one byte rather than the whole claimed length keeps a valid character after
            // a broken sequence: E2 41 gives U+FFFD and then 'A'.
            ++i;
        }
    }
    return out;
}

namespace {

// A parsed tag; SpriteIndex is filled in just for Sprite and Value just for Color.
struct Tag {
    enum Kind { Sprite, Color, ColorEnd, Bold, BoldEnd, Break } Type;
    int SpriteIndex = 0;
    Engine::Color Value;
    size_t Length = 0; // code points the tag spans, '<' to '>'
};

// Accepts #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a lower-case name, with or without surrounding double
// quotes. An empty result makes ParseTag treat the whole tag as plain text.
std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        auto hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3 && hex.size() != 4) return std::nullopt;
        uint32_t value = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // from_chars stops at the first character that is no hex digit, so the end pointer is
        // checked as well: 12G456 would otherwise pass as 0x12.
        if (ec != std::errc() || p != hex.data() + hex.size()) return std::nullopt;
        if (hex.size() <= 4) { // #RGB[A]: each digit doubled
            uint32_t expanded = 0;
            for (size_t k = 0; k < hex.size(); ++k) {
                // Multiplying by 17 repeats the digit, as 0x8 * 17 = 0x88. Taken from the highest
                // digit down, #F80 becomes 0xFF8800.
                uint32_t d = (value >> (4 * (hex.size() - 1 - k))) & 0xF;
                expanded = (expanded << 8) | (d * 17);
            }
            value = expanded;
        }
        if (hex.size() == 6 || hex.size() == 3) value = (value << 8) | 0xFF;
        return Color::FromBytes(static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                                static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
    }
    struct Named {
        std::string_view Name;
        Color Value;
    };
    static const Named names[] = {{"white", Color::White()}, {"black", Color::Black()}, {"red", Color::Red()},
                                  {"green", Color::Green()}, {"blue", Color::Blue()},   {"yellow", Color::Yellow()},
                                  {"orange", Color(1, 0.5f, 0)}, {"purple", Color(0.63f, 0.13f, 0.94f)},
                                  {"grey", Color::Gray()},   {"gray", Color::Gray()}};
    for (auto& n : names)
        if (n.Name == v) return n.Value;
    return std::nullopt;
}

std::optional<Tag> ParseTag(const std::vector<uint32_t>& cps, size_t at) {
    // The scan gives up at another '<', so a stray bracket before a real tag stays text and the
    // tag is still parsed on its own. The limit of 64 keeps a lone '<' from costing a scan to the
    // end of a long text.
    size_t end = at + 1;
    while (end < cps.size() && cps[end] != '>' && cps[end] != '<' && end - at < 64) ++end;
    if (end >= cps.size() || cps[end] != '>') return std::nullopt;
    std::string body;
    for (size_t k = at + 1; k < end; ++k) {
        if (cps[k] > 0x7F) return std::nullopt;
        body.push_back(static_cast<char>(cps[k]));
    }
    Tag tag{};
    tag.Length = end - at + 1;
    if (body == "b") tag.Type = Tag::Bold;
    else if (body == "/b") tag.Type = Tag::BoldEnd;
    else if (body == "/color") tag.Type = Tag::ColorEnd;
    else if (body == "br" || body == "br/") tag.Type = Tag::Break;
    else if (body.rfind("sprite=", 0) == 0) {
        std::string_view v(body);
        v.remove_prefix(7);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        int index = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
        if (ec != std::errc() || p != v.data() + v.size() || index < 0) return std::nullopt;
        tag.Type = Tag::Sprite;
        tag.SpriteIndex = index;
    } else if (body.rfind("color=", 0) == 0) {
        auto c = ParseColor(std::string_view(body).substr(6));
        if (!c) return std::nullopt;
        tag.Type = Tag::Color;
        tag.Value = *c;
    } else {
        return std::nullopt;
    }
    return tag;
}

// One laid-out element before lines are placed.
struct Item {
    enum Kind { Glyph, Sprite, Newline } Type = Glyph;
    static Item Of(Kind kind) {
        Item it;
        it.Type = kind;
        return it;
    }
    // Held from pass 1 to pass 3, so a glyph reference must stay valid while later GetGlyph calls
    // add more glyphs to the atlas.
    const FontAtlas::Glyph* G = nullptr;
    FontAtlas* Atlas = nullptr;
    int SpriteIndex = -1;
    uint32_t Codepoint = 0;
    Color ItemColor;
    bool Bold = false;
};

bool BreaksAfter(uint32_t cp) {
    // Spaces, and CJK ideographs, kana and hangul (which wrap between any two characters).
    return cp == ' ' || cp == '\t' || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

} // namespace

// A break tag leaves a newline and a sprite tag leaves nothing. Malformed input bytes come out as
// the encoding of U+FFFD, so the result is well-formed even when the input is not.
std::string StripRichTextTags(std::string_view text) {
    auto cps = DecodeUtf8(text);
    std::string out;
    auto put = [&out](uint32_t cp) {
        if (cp < 0x80) out.push_back(static_cast<char>(cp));
        else if (cp < 0x800) out += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        else if (cp < 0x10000)
            out += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (cp & 0x3F))};
        else
            out += {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    };
    for (size_t i = 0; i < cps.size();) {
        if (cps[i] == '<') {
            if (auto tag = ParseTag(cps, i)) {
                if (tag->Type == Tag::Break) out.push_back('\n');
                i += tag->Length;
                continue;
            }
        }
        put(cps[i++]);
    }
    return out;
}

TextLayoutResult LayoutText(std::string_view utf8, const TextStyle& style, FontAtlas& regular, FontAtlas* bold,
                            const std::vector<std::shared_ptr<Sprite>>* sprites) {
    TextLayoutResult result;
    auto cps = DecodeUtf8(utf8);

    // Pass 1: items, with every glyph put into its atlas (the atlas may grow meanwhile).
    std::vector<Item> items;
    // A stack, so that nested color tags return to the enclosing colour. The style's own colour at
    // the bottom is not popped, so back() is valid even after surplus closing tags.
    std::vector<Color> colors{style.TextColor};
    int boldDepth = style.Bold ? 1 : 0;
    for (size_t i = 0; i < cps.size();) {
        uint32_t cp = cps[i];
        if (style.RichText && cp == '<') {
            if (auto tag = ParseTag(cps, i)) {
                switch (tag->Type) {
                case Tag::Bold: ++boldDepth; break;
                case Tag::BoldEnd: boldDepth = std::max(boldDepth - 1, style.Bold ? 1 : 0); break;
                // The style's alpha scales tagged colours too, so fading the style fades the whole
                // text: a tag alpha of 0.5 under a style alpha of 0.5 gives 0.25.
                case Tag::Color: colors.push_back(tag->Value.WithAlpha(tag->Value.a * style.TextColor.a)); break;
                case Tag::ColorEnd:
                    if (colors.size() > 1) colors.pop_back();
                    break;
                case Tag::Break: items.push_back(Item::Of(Item::Newline)); break;
                case Tag::Sprite: {
                    Item it = Item::Of(Item::Sprite);
                    it.SpriteIndex = tag->SpriteIndex;
                    it.ItemColor = Color::White().WithAlpha(colors.back().a);
                    items.push_back(it);
                    break;
                }
                }
                i += tag->Length;
                continue;
            }
        }
        ++i;
        if (cp == '\r') continue;
        if (cp == '\n') {
            items.push_back(Item::Of(Item::Newline));
            continue;
        }
        Item it;
        it.Bold = boldDepth > 0;
        it.Atlas = it.Bold && bold ? bold : &regular;
        // A tab borrows the glyph, and so the width, of a space, while Codepoint keeps the tab for
        // the later space tests.
        it.G = &it.Atlas->GetGlyph(cp == '\t' ? ' ' : cp);
        it.Codepoint = cp;
        it.ItemColor = colors.back();
        items.push_back(it);
    }

    // Pass 2: break into lines (ranges of items). Units: atlas pixels scaled to the font size.
    float scale = style.FontSize / static_cast<float>(regular.PixelHeight());
    float ascent = regular.Ascent() * scale, descent = regular.Descent() * scale;
    float lineHeight = regular.LineHeight() * scale * style.LineSpacing;
    auto spriteOf = [&](const Item& it) -> const Sprite* {
        if (!sprites || it.SpriteIndex < 0 || static_cast<size_t>(it.SpriteIndex) >= sprites->size()) return nullptr;
        return (*sprites)[static_cast<size_t>(it.SpriteIndex)].get();
    };
    auto glyphScale = [&](const Item& it) { return style.FontSize / static_cast<float>(it.Atlas->PixelHeight()); };
    // Passes 2 and 3 must pass the same previous item, null at a line start, or placed widths
    // would differ from measured ones. A sprite is as tall as ascent to descent and keeps its
    // aspect: 64x32 pixels is twice as wide as tall. A missing sprite takes no room.
    auto advanceOf = [&](const Item& it, const Item* previous) {
        if (it.Type == Item::Sprite) {
            const Sprite* s = spriteOf(it);
            if (!s) return 0.0f;
            Vector2 px = s->PixelSize();
            float h = ascent - descent;
            return px.y > 0 ? h * px.x / px.y : h;
        }
        float kern = previous && previous->Type == Item::Glyph && previous->Atlas == it.Atlas
                         ? it.Atlas->Kerning(*previous->G, *it.G) * glyphScale(it)
                         : 0.0f;
        return kern + it.G->Advance * glyphScale(it);
    };
    auto isSpace = [](const Item& it) { return it.Type == Item::Glyph && (it.Codepoint == ' ' || it.Codepoint == '\t'); };
    struct Line {
        size_t Begin, End; // items
    };
    std::vector<Line> lines;
    size_t begin = 0;
    // The test is <= so that empty text, or a newline at the very end, still yields a last empty
    // line. For 'a' and a newline the lines are {0,1} and {2,2}.
    while (begin <= items.size()) {
        float pen = 0;
        size_t end = begin;
        size_t lastBreak = SIZE_MAX; // items up to and including it may end the line
        bool hardBreak = false;
        for (; end < items.size(); ++end) {
            const Item& it = items[end];
            if (it.Type == Item::Newline) {
                hardBreak = true;
                break;
            }
            float adv = advanceOf(it, end > begin ? &items[end - 1] : nullptr);
            // Requiring end > begin puts at least one item on a line, so a glyph wider than
            // MaxWidth cannot stall the loop. Spaces may hang over the edge, and the small
            // tolerance absorbs float rounding.
            if (style.MaxWidth > 0 && end > begin && !isSpace(it) && pen + adv > style.MaxWidth + 1e-4f) {
                // Back up to just after the last break, or cut inside the word if there was none.
                // With room for four equal characters, 'aa bb' overflows at item 4, lastBreak is
                // 2, and the line is {0,3}.
                if (lastBreak != SIZE_MAX) end = lastBreak + 1;
                break;
            }
            pen += adv;
            if (it.Type == Item::Glyph && BreaksAfter(it.Codepoint)) lastBreak = end;
        }
        lines.push_back({begin, end});
        if (end >= items.size()) break;
        begin = hardBreak ? end + 1 : end;
        // Spaces at the start of a wrapped line are dropped.
        while (!hardBreak && begin < items.size() && isSpace(items[begin])) ++begin;
    }

    // Pass 3: place each line's quads, then align the lines and the block around the anchor.
    int a = static_cast<int>(style.Alignment);
    int column = a % 3, row = a / 3;
    result.LineCount = static_cast<int>(lines.size());
    result.Height = lineHeight * static_cast<float>(lines.size() - 1) + (ascent - descent);
    float blockShift = row == 0 ? 0.0f : row == 1 ? result.Height * 0.5f : result.Height;
    // The anchor is at y 0: upper alignment puts the top of the first line there, lower puts the
    // bottom of the last line there, and middle splits the height.
    float baseline = -ascent + blockShift;
    for (auto& line : lines) {
        size_t first = result.Quads.size();
        float pen = 0, width = 0;
        for (size_t i = line.Begin; i < line.End; ++i) {
            const Item& it = items[i];
            float adv = advanceOf(it, i > line.Begin ? &items[i - 1] : nullptr);
            if (it.Type == Item::Sprite) {
                if (const Sprite* s = spriteOf(it)) {
                    result.Quads.push_back({pen, baseline + descent, pen + adv, baseline + ascent, s->Uv(), it.ItemColor,
                                            it.SpriteIndex, false, false});
                }
            } else {
                const auto& g = *it.G;
                float gs = glyphScale(it);
                // adv minus the plain advance is the kerning, which moves the glyph itself and not
                // just the pen.
                float x0 = pen + (adv - g.Advance * gs) + g.OffsetX * gs, y1 = baseline + g.OffsetY * gs;
                if (g.W > 0 && g.H > 0)
                    result.Quads.push_back({x0, y1 - g.H * gs, x0 + g.W * gs, y1, it.Atlas->UvOf(g), it.ItemColor, -1,
                                            it.Atlas != &regular, it.Bold && it.Atlas == &regular});
            }
            pen += adv;
            // Trailing spaces move the pen but not the width, so centred and right-aligned lines
            // line up by their last drawn item.
            if (!isSpace(it)) width = pen;
        }
        float dx = column == 0 ? 0.0f : column == 1 ? -width * 0.5f : -width;
        for (size_t q = first; q < result.Quads.size(); ++q) {
            result.Quads[q].X0 += dx;
            result.Quads[q].X1 += dx;
        }
        result.Width = std::max(result.Width, width);
        baseline -= lineHeight;
    }
    return result;
}

} // namespace Engine
