/*
 * Wraps PCRE2 to search and rewrite UTF-8 text by byte offset. The constructor compiles the
 * pattern once and reads its group count and names. Find runs one match and copies the result into
 * a RegexMatch, which then depends on neither the input nor the Regex. Matches steps Find through
 * the input, and Replace joins the stretches between matches with text that Substitute expands.
 * Finding nothing is an ordinary result; compile errors and failures inside PCRE2 are thrown as
 * RegexError.
 */
#include "engine/text/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Engine {
namespace {

const RegexGroup& EmptyGroup() {
    static const RegexGroup group;
    return group;
}

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "unknown error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

// Steps past one UTF-8 character: continuation bytes have the form 10xxxxxx, so from the first
// byte of "é" (C3 A9) the index moves by 2. It moves by at least one byte, which keeps the loop in
// Matches advancing.
size_t NextCodePoint(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

} // namespace

// Owns the PCRE2 code and frees it with the last Regex copy that shares it. Freeing a null Code
// does nothing, so a failed compile can unwind through this destructor.
struct Regex::Compiled {
    pcre2_code* Code = nullptr;
    uint32_t Groups = 0;
    std::vector<std::pair<std::string, size_t>> Names;
    ~Compiled() { pcre2_code_free(Code); }
};

const std::string& RegexMatch::Value() const {
    static const std::string empty;
    return Success() ? _groups[0].Value : empty;
}

const RegexGroup& RegexMatch::Group(size_t index) const {
    return index < _groups.size() ? _groups[index] : EmptyGroup();
}

const RegexGroup& RegexMatch::Group(std::string_view name) const {
    for (auto& [groupName, index] : _names)
        if (groupName == name) return Group(index);
    return EmptyGroup();
}

Regex::Regex(std::string_view pattern, RegexOptions options) : _pattern(pattern) {
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    auto bits = static_cast<unsigned>(options);
    if (bits & static_cast<unsigned>(RegexOptions::IgnoreCase)) flags |= PCRE2_CASELESS;
    if (bits & static_cast<unsigned>(RegexOptions::Multiline)) flags |= PCRE2_MULTILINE;
    if (bits & static_cast<unsigned>(RegexOptions::Singleline)) flags |= PCRE2_DOTALL;
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto compiled = std::make_shared<Compiled>();
    compiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error,
                                   &offset, nullptr);
    if (compiled->Code == nullptr)
        throw RegexError("Invalid pattern '" + _pattern + "' at offset " + std::to_string(offset) + ": " + ErrorText(error));
    pcre2_pattern_info(compiled->Code, PCRE2_INFO_CAPTURECOUNT, &compiled->Groups);
    uint32_t nameCount = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(compiled->Code, PCRE2_INFO_NAMECOUNT, &nameCount);
    pcre2_pattern_info(compiled->Code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(compiled->Code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t n = 0; n < nameCount; ++n) {
        PCRE2_SPTR entry = table + n * entrySize;
        // A table entry starts with the group number in two bytes, high byte first, followed by
        // the zero-terminated name: bytes 1 and 4 give group 260.
        size_t index = (static_cast<size_t>(entry[0]) << 8) | entry[1];
        compiled->Names.emplace_back(reinterpret_cast<const char*>(entry + 2), index);
    }
    _compiled = std::move(compiled);
}

bool Regex::Find(std::string_view input, size_t start, bool notEmptyAtStart, RegexMatch& match) const {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(_compiled->Code, nullptr);
    if (data == nullptr) throw RegexError("Out of memory while matching");
    // After an empty match the search is tried again at the same offset. These flags demand a
    // non-empty match beginning exactly there; without them Matches would get the same empty one
    // again.
    uint32_t flags = notEmptyAtStart ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
    int rc = pcre2_match(_compiled->Code, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), start, flags, data,
                         nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) {
        pcre2_match_data_free(data);
        return false;
    }
    if (rc < 0) {
        pcre2_match_data_free(data);
        throw RegexError("Matching '" + _pattern + "' failed: " + ErrorText(rc));
    }
    PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
    match._groups.assign(_compiled->Groups + 1, RegexGroup{});
    // rc is one above the highest group that was set. For (a)(b)? on "a" it is 2, so group 2 is
    // not read from the vector and stays unsuccessful.
    for (uint32_t g = 0; g <= _compiled->Groups && static_cast<int>(g) < rc; ++g) {
        PCRE2_SIZE from = vector[2 * g], to = vector[2 * g + 1];
        if (from == PCRE2_UNSET || to < from) continue;
        auto& group = match._groups[g];
        group.Success = true;
        group.Index = from;
        group.Length = to - from;
        group.Value.assign(input.substr(from, to - from));
    }
    match._names = _compiled->Names;
    pcre2_match_data_free(data);
    return true;
}

bool Regex::IsMatch(std::string_view input) const { return Match(input).Success(); }

RegexMatch Regex::Match(std::string_view input, size_t start) const {
    RegexMatch match;
    // A start equal to the size is allowed, as an empty match can lie at the end; beyond it the
    // result is an unsuccessful match, not an error.
    if (start <= input.size()) Find(input, start, false, match);
    return match;
}

// For a* on "ba" this finds an empty match at 0, then nothing non-empty there, so it steps to 1,
// matches "a", and adds an empty match at 2. The retry at 2 fails at the end of the input, which
// stops the loop.
std::vector<RegexMatch> Regex::Matches(std::string_view input) const {
    std::vector<RegexMatch> matches;
    size_t position = 0;
    bool lastWasEmpty = false;
    while (position <= input.size()) {
        RegexMatch match;
        bool found = Find(input, position, lastWasEmpty, match);
        if (!found) {
            if (!lastWasEmpty || position >= input.size()) break;
            // No non-empty match where the empty one was: move one character on.
            position = NextCodePoint(input, position);
            lastWasEmpty = false;
            continue;
        }
        size_t end = match.Index() + match.Length();
        lastWasEmpty = match.Length() == 0;
        position = end;
        matches.push_back(std::move(match));
    }
    return matches;
}

std::string Regex::Substitute(std::string_view input, const RegexMatch& match, std::string_view replacement) const {
    std::string out;
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c != '$' || i + 1 >= replacement.size()) {
            out.push_back(c);
            continue;
        }
        char next = replacement[i + 1];
        if (next == '$') {
            out.push_back('$');
            ++i;
        } else if (next == '&') {
            out += match.Value();
            ++i;
        } else if (next == '`') {
            out.append(input.substr(0, match.Index()));
            ++i;
        } else if (next == '\'') {
            out.append(input.substr(match.Index() + match.Length()));
            ++i;
        } else if (next == '_') {
            out.append(input);
            ++i;
        } else if (next == '+') {
            // The group with the highest number, whether or not it took part; without captures
            // this is group 0.
            out += match.Group(match.GroupCount() - 1).Value;
            ++i;
        } else if (next >= '0' && next <= '9') {
            // The longest run of digits that names an existing group.
            size_t j = i + 1;
            // A bestEnd of 0 means that no run of digits named a group. With one capture, $12
            // inserts group 1 and leaves the 2 as text. The bound on group keeps a long run of
            // digits from overflowing.
            size_t group = 0, best = 0, bestEnd = 0;
            while (j < replacement.size() && replacement[j] >= '0' && replacement[j] <= '9' && group < 100000) {
                group = group * 10 + static_cast<size_t>(replacement[j] - '0');
                ++j;
                if (group < match.GroupCount()) {
                    best = group;
                    bestEnd = j;
                }
            }
            if (bestEnd == 0) {
                out.push_back(c);
                continue;
            }
            out += match.Group(best).Value;
            i = bestEnd - 1;
        } else if (next == '{') {
            size_t close = replacement.find('}', i + 2);
            if (close == std::string_view::npos) {
                out.push_back(c);
                continue;
            }
            std::string_view name = replacement.substr(i + 2, close - i - 2);
            // The length limit keeps the number within the range of std::stoul.
            bool numeric = !name.empty() && name.size() < 7 && name.find_first_not_of("0123456789") == std::string_view::npos;
            const RegexGroup* group = nullptr;
            if (numeric) {
                size_t index = std::stoul(std::string(name));
                if (index < match.GroupCount()) group = &match.Group(index);
            } else {
                // Searches the names directly because Group(name) returns the empty group for an
                // unknown name, which would look like a group that did not take part. A null group
                // keeps the reference as written, while an unmatched one inserts nothing.
                for (auto& [groupName, index] : _compiled->Names)
                    if (groupName == name) group = &match.Group(index);
            }
            if (group == nullptr) {
                out.push_back(c);
                continue;
            }
            out += group->Value;
            i = close;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string Regex::Replace(std::string_view input, std::string_view replacement) const {
    std::string out;
    // End of the input already dealt with. Replacing a* by "-" in "ba" gives "-b--": the b is
    // copied between the first and second match.
    size_t copied = 0;
    for (const auto& match : Matches(input)) {
        out.append(input.substr(copied, match.Index() - copied));
        out += Substitute(input, match, replacement);
        copied = match.Index() + match.Length();
    }
    out.append(input.substr(copied));
    return out;
}

// The static forms compile the pattern on each call, so repeated use is cheaper with one Regex
// object.
bool Regex::IsMatch(std::string_view input, std::string_view pattern) { return Regex(pattern).IsMatch(input); }

RegexMatch Regex::Match(std::string_view input, std::string_view pattern) { return Regex(pattern).Match(input); }

std::string Regex::Replace(std::string_view input, std::string_view pattern, std::string_view replacement) {
    return Regex(pattern).Replace(input, replacement);
}

} // namespace Engine
