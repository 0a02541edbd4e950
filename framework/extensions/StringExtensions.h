#pragma once

#include "engine/text/Regex.h"

#include <string>
#include <string_view>

namespace Corvane::Basics::Extensions {

struct StringExtensions {
    // The text of the pattern's first match in the text, or the empty string.
    // A pattern that does not compile throws Engine::RegexError.
    static std::string GetRegexMatch(std::string_view text, std::string_view pattern);

    // "hello_world-foo" -> "HelloWorldFoo": "-" and "_" become spaces, each word is title-cased with
    // culture-independent rules (first letter upper, the rest lower; a word written wholly in capitals is
    // kept), then the spaces are removed. Letters outside ASCII are kept as they are.
    static std::string ToCamelCase(std::string_view message);

    // "myHTMLParser" -> "My HTML Parser"; an empty text is returned unchanged.
    static std::string SplitCamelCase(std::string_view camelCaseString);
};

} // namespace Corvane::Basics::Extensions

namespace Corvane::Extensions {

struct RegexExtensions {
    // The texts of all matches of the regex in the input, in order, joined without separator.
    static std::string KeepMatching(const Engine::Regex& regex, std::string_view input);
};

} // namespace Corvane::Extensions
