#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A pattern that does not compile, or a match that ran past the engine's limits.
class RegexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RegexOptions : unsigned {
    None = 0,
    IgnoreCase = 1,
    Multiline = 2,  // ^ and $ match at line breaks
    Singleline = 4, // . matches a line break too
};

constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

struct RegexGroup {
    bool Success = false;
    size_t Index = 0;  // byte offset in the input
    size_t Length = 0; // in bytes
    std::string Value;
};

// One match: group 0 is the whole match. An unsuccessful match has Success() false.
class RegexMatch {
public:
    bool Success() const { return !_groups.empty() && _groups[0].Success; }
    size_t Index() const { return Success() ? _groups[0].Index : 0; }
    size_t Length() const { return Success() ? _groups[0].Length : 0; }
    const std::string& Value() const;
    size_t GroupCount() const { return _groups.size(); }
    // An index beyond the groups gives an unsuccessful group.
    const RegexGroup& Group(size_t index) const;
    const RegexGroup& Group(std::string_view name) const;

private:
    friend class Regex;
    std::vector<RegexGroup> _groups;
    std::vector<std::pair<std::string, size_t>> _names;
};

// Perl-compatible regular expressions over UTF-8 text with Unicode character classes
// (\p{Ll}, \P{Ll}, \w and \d in the Unicode sense). Offsets are in bytes. Copies share the
// compiled pattern; matching is safe from several threads.
class Regex {
public:
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);

    bool IsMatch(std::string_view input) const;
    // The first match at or after `start` (a byte offset).
    RegexMatch Match(std::string_view input, size_t start = 0) const;
    std::vector<RegexMatch> Matches(std::string_view input) const;
    // Replaces every match. The replacement may name groups: $1, ${1}, ${name}, $& (the
    // match), $` and $' (the text before and after it), $+ (the last group), $_ (the whole
    // input), $$ (a dollar). A reference to no group stays as written.
    std::string Replace(std::string_view input, std::string_view replacement) const;

    static bool IsMatch(std::string_view input, std::string_view pattern);
    static RegexMatch Match(std::string_view input, std::string_view pattern);
    static std::string Replace(std::string_view input, std::string_view pattern, std::string_view replacement);

    const std::string& Pattern() const { return _pattern; }

private:
    struct Compiled;
    bool Find(std::string_view input, size_t start, bool notEmptyAtStart, RegexMatch& match) const;
    std::string Substitute(std::string_view input, const RegexMatch& match, std::string_view replacement) const;

    std::string _pattern;
    std::shared_ptr<Compiled> _compiled;
};

} // namespace Engine
