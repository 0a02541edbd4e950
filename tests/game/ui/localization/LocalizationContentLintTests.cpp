/*
 * Checks the shipped localization table against the rules that the game's code relies on. SetUp()
 * loads the raw file into one string; the first test walks its lines for stray characters and
 * empty or repeated fields, and the others parse it and look at the entries. FormatArguments() is
 * the link to the code: it says which ids are formats, and the tests use it both to judge
 * placeholders and to make sure that those ids exist. A new format id has to be added there, or
 * its braces are reported as a fault.
 */
#include "game/ui/localization/LocalizationTable.h"

#include "engine/text/CompositeFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using namespace Game;

namespace {

// The shipped table, checked line by line: what the parser would silently accept (a stray
// separator, an empty cell, a placeholder the code never fills) is a content fault here.
class LocalizationContentLintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read in binary mode so that no platform turns line endings around before the test looks
        // for carriage returns.
        std::ifstream file(std::filesystem::path(CRITTERHOLD_SOURCE_CONTENT_DIR) / "Localization.csv", std::ios::binary);
        // A fatal failure in SetUp() keeps the test body from running, so a missing file gives
        // this message and not a row of later ones.
        ASSERT_TRUE(file) << "content/Localization.csv is missing";
        std::stringstream buffer;
        buffer << file.rdbuf();
        text = buffer.str();
    }
    // A line feed at the very end of the file gives no extra empty line, but a blank line before
    // it does and is caught by the test.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::stringstream stream(text);
        std::string line;
        while (std::getline(stream, line, '\n')) lines.push_back(line);
        return lines;
    }
    std::string text;
};

// The number of arguments the code hands each format id; every other id is a plain text.
const std::map<std::string, int>& FormatArguments() {
    // Every count is 1, and the placeholder test passes one value, so an id with two arguments
    // needs a change there too.
    static const std::map<std::string, int> arguments = {
        {"LevelFormat", 1}, {"ClaimFormat", 1}, {"DayFormat", 1}, {"BreakWallsInLevel", 1}, {"BreakWalls", 1},
        {"CollectHatsOnLevel", 1}, {"CollectGems", 1}, {"CollectKeys", 1}, {"CollectMonsters", 1},
        {"DefeatBosses", 1}, {"FinishWithoutLoss", 1}, {"PassEvolutionGates", 1}, {"CompleteLevels", 1},
        {"RunMeters", 1}, {"ThrowEggs", 1}, {"UnlockHats", 1}, {"UnlockMonsters", 1}, {"UpgradeMultiplier", 1},
        {"Settings_Version", 1}, {"Monsters_Progress", 1}, {"LimitedOffer_EndsIn", 1}, {"Gdpr_Timer", 1},
    };
    return arguments;
}

TEST_F(LocalizationContentLintTest, EveryLineHasFourFilledFieldsAndLineFeedEnds) {
    EXPECT_EQ(text.find('\r'), std::string::npos) << "the table is saved with line feeds only";
    std::vector<std::string> lines = Lines();
    // Must stop the test, since the header is read from the first line next.
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Key;English;Japanese;Korean");
    std::set<std::string> ids;
    for (size_t i = 1; i < lines.size(); ++i) {
        // The index starts at 0 and an editor's lines at 1, hence i + 1.
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
        ASSERT_FALSE(lines[i].empty()) << "no blank lines";
        std::vector<std::string> fields = LocalizationTable::SplitLine(lines[i]);
        // Stops the test on a wrong count, because the fields are used by position below.
        ASSERT_EQ(fields.size(), 4u) << "four fields, no stray ';'";
        for (size_t f = 0; f < fields.size(); ++f) {
            EXPECT_FALSE(fields[f].empty()) << "field " << f;
            EXPECT_EQ(fields[f].find_first_of("\t"), std::string::npos);
            EXPECT_FALSE(fields[f].front() == ' ' || fields[f].back() == ' ') << "field " << f << " has outer spaces";
        }
        // insert() reports false in second when the id was already there.
        EXPECT_TRUE(ids.insert(fields[0]).second) << "duplicate id " << fields[0];
    }
    LocalizationTable table = LocalizationTable::Parse(text);
    EXPECT_TRUE(table.Duplicates().empty());
    // One id for each line after the header: the parser dropped and merged nothing.
    EXPECT_EQ(table.Ids().size(), lines.size() - 1);
}

TEST_F(LocalizationContentLintTest, EveryPlaceholderIsValidForItsId) {
    LocalizationTable table = LocalizationTable::Parse(text);
    for (const auto& [id, data] : table.Entries()) {
        auto found = FormatArguments().find(id);
        // An id that is not listed takes no argument and is held to the rule for plain texts.
        int arguments = found == FormatArguments().end() ? 0 : found->second;
        for (const std::string* cell : {&data.EN, &data.JP, &data.KO}) {
            SCOPED_TRACE(id + ": " + *cell);
            if (arguments == 0) {
                EXPECT_EQ(cell->find_first_of("{}"), std::string::npos) << "a plain text has no braces";
                continue;
            }
            // Formats with exactly the arguments the code gives, and uses each of them.
            std::string formatted;
            // A broken brace or a placeholder such as {1} throws here, as only argument 0 is
            // given.
            EXPECT_NO_THROW(formatted = Engine::Format(*cell, 12345)) << "malformed format text";
            // The digits must appear in one run: {0:0.0} gives 12345.0 and passes, whereas digit
            // grouping would split them and fail.
            EXPECT_NE(formatted.find("12345"), std::string::npos) << "the argument is not shown";
            // Without arguments a real placeholder has to throw; a text that lost its {0} formats
            // without complaint and is caught.
            EXPECT_THROW(Engine::Format(*cell), Engine::FormatError) << "the text ignores its argument";
        }
    }
}

TEST_F(LocalizationContentLintTest, TheCodeSideIdsAreAllThere) {
    LocalizationTable table = LocalizationTable::Parse(text);
    // The opposite direction: a format id that the code uses but the table lacks would never come
    // up in the loop over the entries.
    for (const auto& [id, arguments] : FormatArguments()) {
        (void)arguments;
        EXPECT_TRUE(table.Entries().contains(id)) << id;
    }
    // The characters popup names its buttons by the feature names.
    for (const char* feature : {"Ads", "Words", "Tournament", "Missions"}) EXPECT_TRUE(table.Entries().contains(feature)) << feature;
}

} // namespace
