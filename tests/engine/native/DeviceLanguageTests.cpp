/*
 * Checks how the device language is chosen. A value set for tests wins, then --language from the
 * current AppOptions, then the LANG variable, and English is left when none of them is given. All
 * three sources are process-wide, so the fixture saves the options and LANG, clears the test
 * value, and puts everything back afterwards.
 */
#include "engine/native/DeviceLanguage.h"

#include "engine/app/AppOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Engine {
namespace {

// Restores the command line, LANG and the test value after each test.
class DeviceLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        _options = AppOptions::Current();
        const char* lang = std::getenv("LANG");
        // Copied at once, because a later setenv or unsetenv can invalidate the pointer from
        // getenv. An empty optional means LANG was not set, which differs from set but empty.
        if (lang) _lang = lang;
        DeviceLanguage::SetForTests(std::nullopt);
    }
    void TearDown() override {
        AppOptions::SetCurrent(_options);
        if (_lang) setenv("LANG", _lang->c_str(), 1);
        else unsetenv("LANG");
        DeviceLanguage::SetForTests(std::nullopt);
    }
    // Parses against a table that holds only the language option. A failed ASSERT leaves just this
    // helper, before the current options are replaced.
    static void GiveCommandLine(const std::vector<std::string>& arguments) {
        OptionTable table;
        table.Add(DeviceLanguage::CommandLineOptions());
        AppOptions parsed = AppOptions::Parse(arguments, table);
        ASSERT_EQ(parsed.Error, "");
        AppOptions::SetCurrent(parsed);
    }

    AppOptions _options;
    std::optional<std::string> _lang;
};

TEST_F(DeviceLanguageTest, CodesReadTheirLanguagePart) {
    struct Case {
        const char* Code;
        SystemLanguage Expected;
    };
    // The part before "_", "-", "." or "@" decides, in either letter case. Empty, C and POSIX mean
    // English, while a real language outside the known set, such as pt, gives Unknown.
    for (const Case& c : {Case{"", SystemLanguage::English}, Case{"C", SystemLanguage::English},
                          Case{"POSIX", SystemLanguage::English}, Case{"C.UTF-8", SystemLanguage::English},
                          Case{"en_GB.UTF-8", SystemLanguage::English}, Case{"ja_JP.UTF-8", SystemLanguage::Japanese},
                          Case{"ja", SystemLanguage::Japanese}, Case{"KO-kr", SystemLanguage::Korean},
                          Case{"ko_KR.eucKR", SystemLanguage::Korean}, Case{"zh_CN", SystemLanguage::Chinese},
                          Case{"fr_FR@euro", SystemLanguage::French}, Case{"pt_BR", SystemLanguage::Unknown}}) {
        EXPECT_EQ(DeviceLanguage::FromCode(c.Code), c.Expected) << c.Code;
    }
}

TEST_F(DeviceLanguageTest, CommandLineBeatsLangWhichBeatsEnglish) {
    // Starts from an empty command line, then adds a stronger source at each step while the weaker
    // ones stay in place, so each result shows which one wins.
    GiveCommandLine({});
    unsetenv("LANG");
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::English);
    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::Korean);
    GiveCommandLine({"--language", "ja"});
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::Japanese);
    DeviceLanguage::SetForTests(SystemLanguage::French);
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::French);
}

TEST_F(DeviceLanguageTest, TheOptionTakesOnlyTheThreeLanguages) {
    OptionTable table;
    table.Add(DeviceLanguage::CommandLineOptions());
    EXPECT_EQ(AppOptions::Parse({"--language", "ko"}, table).Error, "");
    // FromCode knows French, but the option refuses it. Parse reports this through Error and does
    // not throw.
    EXPECT_NE(AppOptions::Parse({"--language", "fr"}, table).Error, "");
    EXPECT_NE(AppOptions::Parse({"--language"}, table).Error, "");
}

} // namespace
} // namespace Engine
