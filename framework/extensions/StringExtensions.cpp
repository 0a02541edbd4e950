/*
 * Builds strings from matches and changes between joined and spaced word forms. ToCamelCase works
 * on a copy in three passes: separators to spaces, each word through TitleCaseWord, spaces out.
 * SplitCamelCase goes the other way with two regex replacements. Letter case is tested and changed
 * by byte arithmetic on ASCII, so the locale has no influence, while the split patterns use
 * Unicode classes.
 */
#include "framework/extensions/StringExtensions.h"

namespace Corvane::Basics::Extensions {

namespace {

bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToAsciiUpper(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToAsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Word boundaries of title casing: white space, punctuation and symbols. Letters, digits and the bytes
// of non-ASCII characters belong to words.
bool IsWordSeparator(char c) {
    // Where char is signed, a byte of 0x80 or more is negative and would pass the <= 0x20 test
    // below.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return false;
    if (u <= 0x20 || u == 0x7F) return true;
    return !((c >= '0' && c <= '9') || IsAsciiLower(c) || IsAsciiUpper(c));
}

void TitleCaseWord(std::string& text, std::size_t begin, std::size_t end) {
    bool hasLower = false;
    bool hasUpper = false;
    for (std::size_t i = begin; i < end; ++i) {
        hasLower = hasLower || IsAsciiLower(text[i]);
        hasUpper = hasUpper || IsAsciiUpper(text[i]);
    }
    if (hasUpper && !hasLower) return; // an acronym stays as written
    bool first = true;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        // Digits and non-ASCII bytes are stepped over without using up the capital: "3d" becomes
        // "3D".
        if (!IsAsciiLower(c) && !IsAsciiUpper(c)) continue;
        text[i] = first ? ToAsciiUpper(c) : ToAsciiLower(c);
        first = false;
    }
}

} // namespace

std::string StringExtensions::GetRegexMatch(std::string_view text, std::string_view pattern) {
    const Engine::RegexMatch match = Engine::Regex::Match(text, pattern);
    // A match of zero length gives the same empty string as no match.
    return match.Success() ? match.Value() : std::string();
}

std::string StringExtensions::ToCamelCase(std::string_view message) {
    std::string text(message);
    for (char& c : text) {
        if (c == '-' || c == '_') c = ' ';
    }
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsWordSeparator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsWordSeparator(text[end])) ++end;
        TitleCaseWord(text, i, end);
        i = end;
    }
    std::string result;
    result.reserve(text.size());
    // Other separators stay in the result: "v1.beta" gives "V1.Beta".
    for (char c : text) {
        if (c != ' ') result.push_back(c);
    }
    return result;
}

std::string StringExtensions::SplitCamelCase(std::string_view camelCaseString) {
    if (camelCaseString.empty()) return std::string(camelCaseString);
    static const Engine::Regex groupBeforeWord("(\\P{Ll})(\\P{Ll}\\p{Ll})");
    static const Engine::Regex lowerBeforeOther("(\\p{Ll})(\\P{Ll})");
    // This replacement has to come first: "myHTMLParser" becomes "myHTML Parser", then "my HTML
    // Parser". In the reverse order the space put into "my Parser" would itself match as the first
    // group and be doubled.
    std::string text = groupBeforeWord.Replace(camelCaseString, "$1 $2");
    text = lowerBeforeOther.Replace(text, "$1 $2");
    text[0] = ToAsciiUpper(text[0]);
    return text;
}

} // namespace Corvane::Basics::Extensions

namespace Corvane::Extensions {

std::string RegexExtensions::KeepMatching(const Engine::Regex& regex, std::string_view input) {
    std::string kept;
    for (const Engine::RegexMatch& match : regex.Matches(input)) kept += match.Value();
    return kept;
}

} // namespace Corvane::Extensions
