/*
 * Turns tagged UTF-8 label text into a flat list of styled elements, with the decoding, encoding
 * and upper-casing helpers that go with it. ParseRichText scans for '<', lets ReadTag split the
 * candidate and, once a tag is accepted, puts out the text before it in the old style before the
 * tag takes effect. Colours and sizes nest through a stack each and bold through a depth count, so
 * an element takes the innermost open value. PlainText runs the same parse and keeps just the
 * characters and line breaks.
 */
#include "engine/ui/RichText.h"

#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>

namespace Engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // UTF-8 bytes from 0x80 up are negative where char is signed, and tolower is undefined for
    // those, hence the inner cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips spaces and both kinds of quote in any mix, so "red" in quotes and a bare red give the
// same value. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    return s;
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    // strtof needs a terminated string, which a view does not promise.
    std::string text(s);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The number must use up the whole text: "12px" stops at 'p' and is refused.
    return end == text.c_str() + text.size();
}

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Overflow shows in ec, trailing characters as in "3x" in ptr.
    return ec == std::errc() && ptr == s.data() + s.size();
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A tag at text[pos] ('<'); its name and value (after '='), and the index after '>'.
struct Tag {
    std::string Name; // lower case, with a leading '/' when closing
    // Points into the text given to ReadTag, so a Tag must not outlive that text.
    std::string_view Value;
    size_t End = 0;
};

std::optional<Tag> ReadTag(std::string_view text, size_t pos) {
    size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inside = text.substr(pos + 1, close - pos - 1);
    // A second '<' before the '>' means the first was plain text: in "a < b <b>" the first is
    // refused and the scan goes on to the real tag.
    if (inside.empty() || inside.find('<') != std::string_view::npos) return std::nullopt;
    Tag tag;
    size_t eq = inside.find('=');
    // Without '=' eq is npos and the whole inside becomes the name. For "<color=#f00>" at pos 0,
    // eq is 5 and End is 12.
    tag.Name = Lower(Trim(inside.substr(0, eq)));
    if (eq != std::string_view::npos) tag.Value = Trim(inside.substr(eq + 1));
    tag.End = close + 1;
    return tag;
}

} // namespace

// One decoder for the whole engine: the UI and the text layout agree on every malformed byte.
std::vector<uint32_t> DecodeUtf8Text(std::string_view text) { return DecodeUtf8(text); }

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The lead byte holds the length mark and the top bits, each following byte six more: 0xE9
        // gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A malformed byte counts as one, and tags count as the text they are written in.
size_t CountCodepoints(std::string_view text) { return DecodeUtf8Text(text).size(); }

std::optional<Color> ParseRichTextColor(std::string_view value) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Checking the digits first keeps Hex's -1 out of the arithmetic in the two lambdas below.
        for (char c : hex)
            if (Hex(c) < 0) return std::nullopt;
        auto byte = [&](size_t i) { return static_cast<uint8_t>(Hex(hex[i]) * 16 + Hex(hex[i + 1])); };
        // Times 17 doubles the digit: '8' gives 136, the same as "88" through byte.
        auto nibble = [&](size_t i) { return static_cast<uint8_t>(Hex(hex[i]) * 17); };
        if (hex.size() == 3) return Color::FromBytes(nibble(0), nibble(1), nibble(2));
        if (hex.size() == 4) return Color::FromBytes(nibble(0), nibble(1), nibble(2), nibble(3));
        if (hex.size() == 6) return Color::FromBytes(byte(0), byte(2), byte(4));
        if (hex.size() == 8) return Color::FromBytes(byte(0), byte(2), byte(4), byte(6));
        return std::nullopt;
    }
    static const std::pair<const char*, Color> names[] = {
        {"white", Color::White()},   {"black", Color::Black()},
        {"red", Color::Red()},       {"green", Color::Green()},
        {"blue", Color::Blue()},     {"yellow", Color::Yellow()},
        {"orange", Color::FromBytes(255, 128, 0)},
        {"grey", Color::Gray()},     {"gray", Color::Gray()},
        {"cyan", Color(0, 1, 1)},    {"magenta", Color(1, 0, 1)},
        {"purple", Color::FromBytes(160, 32, 240)},
        {"lime", Color::FromBytes(0, 255, 0)},
        {"brown", Color::FromBytes(165, 42, 42)},
    };
    std::string lower = Lower(value);
    for (auto& [name, color] : names)
        if (lower == name) return color;
    return std::nullopt;
}

std::vector<RichTextElement> ParseRichText(std::string_view utf8, float size, bool bold, bool richText) {
    std::vector<RichTextElement> out;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int boldDepth = 0;
    // Stamps the style in force now, so later tags do not change elements already put out. With no
    // colour open, TintOverride stays empty.
    auto current = [&](RichTextElement e) {
        if (!colors.empty()) e.TintOverride = colors.back();
        e.Size = sizes.empty() ? size : sizes.back();
        e.Bold = bold || boldDepth > 0;
        out.push_back(e);
    };
    auto emitText = [&](std::string_view piece) {
        // Skipping '\r' makes a CR LF pair one line break, with rich text on or off.
        for (uint32_t cp : DecodeUtf8Text(piece)) {
            RichTextElement e;
            if (cp == '\n') e.Type = RichTextElement::Kind::LineBreak;
            else if (cp == '\r') continue;
            else e.Codepoint = cp;
            current(e);
        }
    };

    // textStart is the first byte not yet put out. Scanning bytes is enough, as '<' cannot occur
    // inside a multi-byte UTF-8 sequence.
    size_t pos = 0, textStart = 0;
    while (pos < utf8.size()) {
        if (!richText || utf8[pos] != '<') {
            ++pos;
            continue;
        }
        auto tag = ReadTag(utf8, pos);
        // What the tag does, applied after the text before it is out.
        std::function<void()> apply;
        if (tag) {
            const std::string& n = tag->Name;
            std::string_view v = tag->Value;
            if (n == "color") {
                if (auto c = ParseRichTextColor(v)) apply = [&colors, c] { colors.push_back(*c); };
            } else if (n == "/color") {
                apply = [&colors] {
                    if (!colors.empty()) colors.pop_back();
                };
            } else if (n == "size") {
                // Relative sizes build on the enclosing tag: with 20 in force, 150% gives 30, +4
                // gives 24 and -30 is held at 0.
                float base = sizes.empty() ? size : sizes.back();
                float value = 0;
                // A negative result means no valid size. "-5%" of 20 comes to -1 too, so that tag
                // is shown as text.
                float result = -1;
                if (!v.empty() && v.back() == '%' && ParseFloat(v.substr(0, v.size() - 1), value)) result = base * value / 100.0f;
                else if (!v.empty() && (v.front() == '+' || v.front() == '-') && ParseFloat(v, value)) result = std::max(0.0f, base + value);
                else if (ParseFloat(v, value) && value >= 0) result = value;
                if (result >= 0) apply = [&sizes, result] { sizes.push_back(result); };
            } else if (n == "/size") {
                apply = [&sizes] {
                    if (!sizes.empty()) sizes.pop_back();
                };
            } else if (n == "b" && v.empty()) {
                apply = [&boldDepth] { ++boldDepth; };
            } else if (n == "/b") {
                apply = [&boldDepth] {
                    if (boldDepth > 0) --boldDepth;
                };
            } else if ((n == "br" || n == "br/") && v.empty()) {
                apply = [&] {
                    RichTextElement e;
                    e.Type = RichTextElement::Kind::LineBreak;
                    current(e);
                };
            } else if (n == "sprite") {
                int index = 0;
                // The upper bound is not checked here, since the parser is not told how many
                // sprites the label has.
                if (ParseInt(v, index) && index >= 0)
                    apply = [&, index] {
                        RichTextElement e;
                        e.Type = RichTextElement::Kind::Sprite;
                        e.SpriteIndex = index;
                        current(e);
                    };
            }
        }
        // An empty apply means the tag was not accepted. Stepping over just the '<' leaves
        // textStart alone, so the characters go out later as text.
        if (!apply) {
            ++pos;
            continue;
        }
        // The order matters: in "a<b>c" the a goes out plain, then boldDepth rises, and c, from
        // index 4, comes out bold.
        emitText(utf8.substr(textStart, pos - textStart));
        apply();
        textStart = pos = tag->End;
    }
    // Puts out what follows the last tag, or the whole text when rich text is off. Tags still open
    // simply end here.
    emitText(utf8.substr(textStart));
    return out;
}

std::string PlainText(std::string_view utf8) {
    std::string out;
    // The size and bold arguments have no effect on the result, as neither is read below. Sprites
    // leave nothing in the text.
    for (auto& e : ParseRichText(utf8, 1.0f, false, true)) {
        if (e.Type == RichTextElement::Kind::Glyph) AppendUtf8(out, e.Codepoint);
        else if (e.Type == RichTextElement::Kind::LineBreak) out += '\n';
    }
    return out;
}

namespace {
uint32_t UpperOf(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, which sits among the letters and has no upper case.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;
    // Latin Extended-A: pairs (upper even, lower odd), with the odd stretches of the block.
    if (c >= 0x100 && c <= 0x17F) {
        // Single cases come before the pair rule, which would turn the odd 0x131 into 0x130.
        if (c == 0x131) return 'I';
        // Parity is swapped in these stretches: 0x13A goes to 0x139, while 0x139 stays.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
        // Neither has a one-character capital here; the pair rule would turn 0x149 into 0x148,
        // another letter.
        if (c == 0x138 || c == 0x149) return c;
        if (c == 0x17F) return 'S';
        return (c % 2 == 1) ? c - 1 : c;
    }
    // Greek.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    // Final sigma shares its capital with 0x3C3; subtracting 32 would give 0x3A2, which is no
    // letter.
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    // Full-width Latin.
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
    return c;
}
} // namespace

std::string ToUpperInvariant(std::string_view utf8) {
    std::string out;
    // A first guess only: a malformed byte grows to the three bytes of U+FFFD, while 0x131 shrinks
    // from two bytes to one.
    out.reserve(utf8.size());
    for (uint32_t cp : DecodeUtf8Text(utf8)) AppendUtf8(out, UpperOf(cp));
    return out;
}

} // namespace Engine
