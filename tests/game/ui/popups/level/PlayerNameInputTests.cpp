#include "game/ui/popups/level/PlayerNameInput.h"

#include <gtest/gtest.h>

#include <string>

using Game::PlayerNameInput;

TEST(PlayerNameInputTest, CleansTypedNames) {
    struct Case {
        std::string Typed;
        std::string Kept;
    };
    const Case cases[] = {
        {"Mia", "Mia"},
        {"  Mia \xC2\xA0", "Mia"},                                   // spaces and a no-break space trimmed
        {"M\ti\na\r\x1b", "Mia"},                                    // control characters removed
        {"\xC2\x85Mi\xE2\x80\xA8" "a", "Mia"},                       // C1 and line separators too
        {"A\xFF" "B", "A\xEF\xBF\xBD" "B"},                          // a stray byte
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // an overlong slash
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},    // a surrogate
        {"\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // cut short
        {"0123456789abcdefXYZ", "0123456789abcdef"},                 // 16 code points
        {"一二三四五六七八九十一二三四五六七八", "一二三四五六七八九十一二三四五六"},
        {"0123456789abcde fg", "0123456789abcde"},                   // cut, then trimmed again
        {"\xF0\x9F\x90\xB2 Dragon", "\xF0\x9F\x90\xB2 Dragon"},     // four-byte characters kept
        {"   ", ""},
        {"\n\t", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerNameInput::Sanitize(c.Typed), c.Kept) << c.Typed;
}
