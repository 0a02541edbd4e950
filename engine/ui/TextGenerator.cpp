/*
 * Lays text out in two passes: it places rich-text items on lines in canvas units, wrapping as it
 * goes, then, if a mesh was given, turns them into quads inside the rectangle. Atlases are
 * rasterised at screen pixel size, so their figures are divided by the pixel scale. Placed items
 * point into the parsed elements and the atlases, and pending quads point to the items, so none of
 * these may move before the last loop. Measuring runs the same first pass, so the same settings
 * give the same size as drawing.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Covers Hangul, kana, ideographs and the full-width forms; a line may break on either side of
// these without a space.
bool IsCjk(uint32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Characters a line may not start with (closing punctuation of CJK text).
bool NoBreakBefore(uint32_t c) {
    // Besides punctuation the list holds the long-vowel mark and some small kana, which belong to
    // the character before them.
    switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0x300D: case 0x300F: case 0xFF09: case 0xFF01:
    case 0xFF1F: case 0x30FC: case 0x3063: case 0x30C3: case 0x3083: case 0x30E3: case '!': case '?': case '.':
    case ',': case ')':
        return true;
    default:
        return false;
    }
}

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// One placed glyph or inline sprite, in canvas units. Atlas and Glyph stay null for a sprite, and
// Descent is negative below the baseline.
struct Item {
    const RichTextElement* Element = nullptr;
    FontAtlas* Atlas = nullptr;
    const FontAtlas::Glyph* Glyph = nullptr;
    float X = 0;       // pen position on the line
    float Advance = 0;
    float Ascent = 0, Descent = 0, LineHeight = 0;
};

struct Line {
    std::vector<Item> Items;
    float Ascent = 0, Descent = 0, Height = 0;
    float Width = 0;
};

// Walks back to the last item that is not a space and returns its right edge; a line of spaces
// alone, or an empty one, is 0 wide.
float Width(const std::vector<Item>& items) {
    // Trailing spaces take no width.
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].Element->Type != RichTextElement::Kind::Glyph || !IsSpace(items[i].Element->Codepoint))
            return items[i].X + items[i].Advance;
    return 0.0f;
}

} // namespace

TextMetrics TextGenerator::Generate(std::string_view text, const TextSettings& s, const UiRect& rect, UiMesh* mesh) {
    // The scale is a divisor below, so zero, negative or tiny values fall back to 1.
    float ps = s.PixelScale > 1e-4f ? s.PixelScale : 1.0f;
    auto elements = ParseRichText(text, s.FontSize, s.Bold, s.RichText);
    auto atlasFor = [&](float size, bool bold) -> FontAtlas* {
        // Size 36 at a scale of 1.5 uses a 54-pixel atlas, whose metrics are later divided by 1.5
        // again.
        int px = std::clamp(static_cast<int>(std::lround(size * ps)), 1, 512);
        return FontAtlas::Shared(bold ? FontStyle::Bold : FontStyle::Regular, px).get();
    };

    std::vector<Line> lines(1);
    auto metricsOf = [&](FontAtlas* atlas, Item& item) {
        item.Ascent = atlas->Ascent() / ps;
        item.Descent = atlas->Descent() / ps;
        item.LineHeight = atlas->LineHeight() / ps;
    };
    FontAtlas* baseAtlas = atlasFor(s.FontSize, s.Bold);
    float wrap = s.WordWrap ? s.WrapWidth : 0.0f;
    float pen = 0.0f;
    const FontAtlas::Glyph* previous = nullptr;
    FontAtlas* previousAtlas = nullptr;

    for (const auto& e : elements) {
        if (e.Type == RichTextElement::Kind::LineBreak) {
            // An empty line still takes the height of its size.
            if (lines.back().Items.empty()) {
                Item probe;
                metricsOf(atlasFor(e.Size, e.Bold), probe);
                lines.back().Ascent = probe.Ascent;
                lines.back().Descent = probe.Descent;
                lines.back().Height = probe.LineHeight;
            }
            lines.emplace_back();
            pen = 0.0f;
            previous = nullptr;
            continue;
        }
        Item item;
        item.Element = &e;
        FontAtlas* atlas = atlasFor(e.Size, e.Bold);
        metricsOf(atlas, item);
        if (e.Type == RichTextElement::Kind::Glyph) {
            const auto& glyph = atlas->GetGlyph(e.Codepoint);
            item.Atlas = atlas;
            item.Glyph = &glyph;
            item.Advance = glyph.Advance / ps;
            // Kerning is defined between glyphs of one atlas, so a change of size or weight gets
            // none; a line break or a sprite also resets the pair.
            if (previous && previousAtlas == atlas) pen += atlas->Kerning(*previous, glyph) / ps;
            previous = &glyph;
            previousAtlas = atlas;
        } else {
            float aspect = 1.0f;
            // A negative index becomes a huge size_t in the cast and fails the bounds test. An
            // unusable sprite still takes up a square.
            if (s.Sprites && static_cast<size_t>(e.SpriteIndex) < s.Sprites->size() && (*s.Sprites)[e.SpriteIndex]) {
                Vector2 px = (*s.Sprites)[e.SpriteIndex]->PixelSize();
                if (px.y > 0) aspect = px.x / px.y;
            }
            // Sprites are as tall as the text's ascent and descent together: with 28 and -8 that
            // is 36, so a 2:1 sprite advances 72.
            item.Advance = (item.Ascent - item.Descent) * aspect;
            previous = nullptr;
        }
        item.X = pen;

        bool space = e.Type == RichTextElement::Kind::Glyph && IsSpace(e.Codepoint);
        // Spaces never start a wrap; they may hang past the edge. The small tolerance absorbs
        // float rounding when the wrap width equals the text's own width, and an item too wide for
        // an empty line is placed anyway.
        if (wrap > 0.0f && !space && pen + item.Advance > wrap + 1e-3f && !lines.back().Items.empty()) {
            // Break at the last opportunity on the line: after a space, or between CJK characters.
            auto& items = lines.back().Items;
            size_t cut = items.size(); // items [cut, end) move to the next line
            bool found = false;
            uint32_t next = e.Type == RichTextElement::Kind::Glyph ? e.Codepoint : 0;
            // With advances of 10 and a wrap of 45, the last b of "aa bb" would end at 50. The
            // search back finds the space at index 2, so cut is 3: the first b moves from 30 to 0
            // and the new one from 40 to 10.
            for (size_t i = items.size(); i-- > 0;) {
                uint32_t c = items[i].Element->Type == RichTextElement::Kind::Glyph ? items[i].Element->Codepoint : 0;
                uint32_t after = i + 1 < items.size() ? items[i + 1].Element->Codepoint : next;
                bool afterIsGlyph = i + 1 < items.size() ? items[i + 1].Element->Type == RichTextElement::Kind::Glyph
                                                         : e.Type == RichTextElement::Kind::Glyph;
                // A space always allows a break after it, whereas a CJK break is refused when the
                // next character may not start a line. The search then goes on to an earlier
                // place.
                if (IsSpace(c) || ((IsCjk(c) || (afterIsGlyph && IsCjk(after))) && !(afterIsGlyph && NoBreakBefore(after)))) {
                    cut = i + 1;
                    found = true;
                    break;
                }
            }
            if (!found) cut = items.size(); // one long word: break inside it
            std::vector<Item> moved(items.begin() + static_cast<long>(cut), items.end());
            items.erase(items.begin() + static_cast<long>(cut), items.end());
            lines.emplace_back();
            // With nothing to move, the current item itself becomes the start of the new line at
            // 0.
            float shift = moved.empty() ? item.X : moved.front().X;
            for (auto& m : moved) {
                m.X -= shift;
                lines.back().Items.push_back(m);
            }
            item.X -= shift;
            pen = item.X;
        }
        lines.back().Items.push_back(item);
        pen += item.Advance;
    }

    // Line metrics.
    float height = 0.0f, width = 0.0f;
    for (auto& line : lines) {
        if (!line.Items.empty()) {
            line.Ascent = line.Descent = line.Height = 0.0f;
            for (auto& item : line.Items) {
                line.Ascent = std::max(line.Ascent, item.Ascent);
                line.Descent = std::min(line.Descent, item.Descent);
                line.Height = std::max(line.Height, item.LineHeight);
            }
        } else if (line.Height == 0.0f) {
            line.Ascent = baseAtlas->Ascent() / ps;
            line.Descent = baseAtlas->Descent() / ps;
            line.Height = baseAtlas->LineHeight() / ps;
        }
        // Spacing scales the step between lines but not the ascent, so the first baseline keeps
        // its distance from the top.
        line.Height *= s.LineSpacing;
        line.Width = Width(line.Items);
        width = std::max(width, line.Width);
        height += line.Height;
    }
    int missing = 0;
    for (const auto& line : lines)
        for (const auto& item : line.Items)
            if (item.Glyph && !item.Glyph->Found) ++missing;
    TextMetrics metrics{width, height, static_cast<int>(lines.size()), missing};
    if (!mesh) return metrics;

    Vector2 f = AnchorFraction(s.Alignment);
    // Text 40 high in a rectangle 100 high at Y 0 starts at 100 for upper, 70 for middle and 40
    // for lower alignment. Text taller than the rectangle overflows by the same rule.
    float top = rect.Y + height + (rect.Height - height) * f.y;
    float lineTop = top;
    // Glyph rectangles first; their texture coordinates once every glyph is in its atlas.
    struct Pending {
        size_t Quad;
        const Item* Source;
    };
    std::vector<Pending> pending;
    for (auto& line : lines) {
        float baseline = lineTop - line.Ascent;
        float x0 = rect.X + (rect.Width - line.Width) * f.x;
        for (auto& item : line.Items) {
            const RichTextElement& e = *item.Element;
            Color tint = e.TintOverride ? *e.TintOverride : s.TextColor;
            // An override replaces the colour, but its alpha is still multiplied by the label's,
            // so coloured spans fade with the rest.
            if (e.TintOverride) tint.a *= s.TextColor.a;
            if (e.Type == RichTextElement::Kind::Sprite) {
                if (!s.Sprites || static_cast<size_t>(e.SpriteIndex) >= s.Sprites->size()) continue;
                const auto& sprite = (*s.Sprites)[e.SpriteIndex];
                if (!sprite) continue;
                float x = x0 + item.X;
                mesh->AddRect({x, baseline + item.Descent}, {x + item.Advance, baseline + item.Ascent}, sprite->Uv(),
                              Color(1, 1, 1, s.TextColor.a), sprite->Texture);
                continue;
            }
            const auto& g = *item.Glyph;
            // Glyphs without a bitmap, such as spaces, have already done their part through their
            // advance.
            if (g.W <= 0 || g.H <= 0) continue;
            float gx = x0 + item.X + g.OffsetX / ps;
            float gyTop = baseline + g.OffsetY / ps;
            Vector2 min(gx, gyTop - static_cast<float>(g.H) / ps), max(gx + static_cast<float>(g.W) / ps, gyTop);
            // The empty coordinates and null texture are placeholders until the pending loop fills
            // them in.
            mesh->AddRect(min, max, {}, tint, nullptr, true);
            if (s.Italic) {
                auto& q = mesh->Quads.back();
                // Slants about the baseline: a corner 10 above it moves 2 to the right, one below
                // moves left, and the advances stay as they were.
                for (auto& c : q.Corners) c.x += (c.y - baseline) * 0.2f;
            }
            pending.push_back({mesh->Quads.size() - 1, &item});
        }
        lineTop -= line.Height;
    }
    for (auto& p : pending) {
        UiQuad& q = mesh->Quads[p.Quad];
        // Read this late because adding glyphs can change an atlas; lower corners take V1, as v
        // runs from the top.
        UvRect uv = p.Source->Atlas->UvOf(*p.Source->Glyph);
        q.Uvs[0] = {uv.U0, uv.V1};
        q.Uvs[1] = {uv.U0, uv.V0};
        q.Uvs[2] = {uv.U1, uv.V0};
        q.Uvs[3] = {uv.U1, uv.V1};
        q.Texture = p.Source->Atlas->Texture();
    }
    return metrics;
}

} // namespace Engine
