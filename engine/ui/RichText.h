#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One drawable element of a label's text after its rich-text tags are read.
struct RichTextElement {
    enum class Kind { Glyph, Sprite, LineBreak };
    Kind Type = Kind::Glyph;
    uint32_t Codepoint = 0; // glyphs
    int SpriteIndex = -1;   // inline sprites
    std::optional<Color> TintOverride; // a <color> tag around it; otherwise the label's colour
    float Size = 0;         // canvas units
    bool Bold = false;
};

// Rich-text tags, case-insensitive:
//   <color=#RGB|#RRGGBB|#RRGGBBAA|name> ... </color>   names: white, black, red, green, blue,
//                                                    yellow, orange, grey/gray, cyan, magenta,
//                                                    purple, lime, brown
//   <size=N> (canvas units) | <size=N%> | <size=+N> | <size=-N> ... </size>
//   <b> ... </b>
//   <br> and the line-feed character: line breaks
//   <sprite=N>: the label's inline sprite number N
// A tag that is not one of these, or malformed, is shown as the text it is. Closing tags pop
// their kind's stack; a closing tag with nothing open is dropped. Without rich text every
// character is shown as it stands (line feeds still break lines).
std::vector<RichTextElement> ParseRichText(std::string_view utf8, float size, bool bold, bool richText = true);

// The colour a <color=...> value names; none when it is not a colour.
std::optional<Color> ParseRichTextColor(std::string_view value);

// The text without its tags, as the player reads it.
std::string PlainText(std::string_view utf8);

// UTF-8 helpers. Decoding turns each malformed byte into U+FFFD.
std::vector<uint32_t> DecodeUtf8Text(std::string_view text);
void AppendUtf8(std::string& out, uint32_t codepoint);
size_t CountCodepoints(std::string_view text);

// Upper case by the invariant culture's rules: ASCII, Latin-1 and Latin Extended-A, Greek and
// Cyrillic letters; everything else (digits, CJK, Hangul, tags' punctuation) stays. Tags keep
// working because they are read case-insensitively.
std::string ToUpperInvariant(std::string_view utf8);

} // namespace Engine
