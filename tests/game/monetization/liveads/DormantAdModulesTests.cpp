/*
 * Checks that the module switch takes a comma-separated list of known names, keeps the order
 * given, and behaves the same through the parser and through the command-line option row.
 */
#include "game/monetization/liveads/DormantAdModules.h"

#include <gtest/gtest.h>

using Game::DormantAdModules;

namespace {

TEST(DormantAdModules, TheSwitchNamesKnownModulesOnceEach) {
    using Names = std::vector<std::string>;
    // One bad part refuses the whole value: "LiveAds," yields nullopt, not a list holding the one
    // good name. An empty value is refused too, instead of meaning no modules.
    const std::vector<std::pair<std::string, std::optional<Names>>> cases{
        {"LiveAds", Names{"LiveAds"}},
        {"AudioAds", Names{"AudioAds"}},
        {"LiveAds,AudioAds", Names{"LiveAds", "AudioAds"}},
        {"AudioAds,LiveAds", Names{"AudioAds", "LiveAds"}},
        {"", std::nullopt},
        {"LiveAds,", std::nullopt},
        {",LiveAds", std::nullopt},
        {"LiveAds,LiveAds", std::nullopt},
        {"liveads", std::nullopt},
        {"LiveAds AudioAds", std::nullopt},
        {"Boss", std::nullopt},
    };
    for (const auto& [value, names] : cases) EXPECT_EQ(DormantAdModules::Parse(value), names) << value;
    // The option row refuses what Parse refuses, so a typo stops the start with its message.
    const auto rows = DormantAdModules::CommandLineOptions();
    // A fatal check, because the next lines index the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].Parser.Parse("LiveAds,AudioAds").has_value());
    EXPECT_FALSE(rows[0].Parser.Parse("LiveAd").has_value());
}

} // namespace
