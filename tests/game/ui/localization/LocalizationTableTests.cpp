/*
 * Parses short semicolon-separated texts and checks the ids in file order, the three texts per id
 * and the list of repeated ids. The first line is dropped whatever it holds, so each sample but
 * the empty one starts with a line that must not show up as an entry. Each case needs just the one
 * string, with no fixture or files.
 */
#include "game/ui/localization/LocalizationTable.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

TEST(LocalizationTableTest, TheHeaderIsSkippedAndEachLineIsAnIdWithThreeTexts) {
    LocalizationTable table = LocalizationTable::Parse(
        "Play;Header;looks;like an entry\n"
        "Play;Play;プレイ;플레이\n"
        "\n"
        "Two;First\\nSecond;一\\n二;하나\\n둘\n"
        ";orphan;text;without id\n"
        "Bare\n"
        "Short;Only English\n"
        "Long;en;ja;ko;extra;fields\n");
    EXPECT_EQ(table.Ids(), (std::vector<std::string>{"Play", "Two", "Bare", "Short", "Long"}));
    const auto& e = table.Entries();
    EXPECT_EQ(e.at("Play").EN, "Play"); // not the header's line
    EXPECT_EQ(e.at("Play").KO, "플레이");
    // The sample holds a backslash followed by an n, two characters, and the parsed text holds one
    // real line break in their place.
    EXPECT_EQ(e.at("Two").EN, "First\nSecond");
    EXPECT_EQ(e.at("Two").JP, "一\n二");
    EXPECT_EQ(e.at("Bare").EN, "");
    EXPECT_EQ(e.at("Bare").JP, "");
    EXPECT_EQ(e.at("Bare").KO, "");
    EXPECT_EQ(e.at("Short").JP, "");
    EXPECT_EQ(e.at("Long").KO, "ko");
    EXPECT_TRUE(table.Duplicates().empty());
}

TEST(LocalizationTableTest, ADuplicateIdKeepsTheFirstEntryAndIsListed) {
    LocalizationTable table = LocalizationTable::Parse("Key;EN;JP;KO\nA;first;一;하나\nA;second;二;둘\nB;b;b;b\nA;third;三;셋");
    EXPECT_EQ(table.Entries().at("A").EN, "first");
    // One listing per extra occurrence: A stands three times, so it is listed twice here but once
    // in Ids.
    EXPECT_EQ(table.Duplicates(), (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(table.Ids().size(), 2u);
}

TEST(LocalizationTableTest, WindowsLineEndsLeaveNoCarriageReturnInTheLastField) {
    LocalizationTable table = LocalizationTable::Parse("Key;EN;JP;KO\r\nA;a;あ;아\r\nB;b\r\n\r\n");
    EXPECT_EQ(table.Entries().at("A").KO, "아");
    EXPECT_EQ(table.Entries().at("B").EN, "b");
    // The blank last line holds a lone carriage return, which must not count as a third id beside
    // A and B.
    EXPECT_EQ(table.Ids().size(), 2u);
}

TEST(LocalizationTableTest, AnEmptyOrHeaderOnlyTextHasNoEntries) {
    EXPECT_TRUE(LocalizationTable::Parse("").Entries().empty());
    EXPECT_TRUE(LocalizationTable::Parse("Key;EN;JP;KO").Entries().empty());
    EXPECT_TRUE(LocalizationTable::Parse("Key;EN;JP;KO\n").Entries().empty());
}

} // namespace
