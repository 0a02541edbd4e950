/*
 * Exercises the remote configuration on two levels: lookup, number conversion and override parsing
 * run on plain objects, while the fixture tests go through the shared ZTRemoteConfig instance with
 * an overrides file on disk. For those, the fixture points PlayerPrefs at a fresh temporary
 * folder, the test writes the file and creates a Runtime, and the instance becomes initialized
 * when frames run. The file therefore has to be written before the frames.
 */
#include "platform/publisher/remoteconfig/RemoteConfigOverrides.h"
#include "platform/publisher/remoteconfig/SimulatedRemoteConfig.h"
#include "platform/publisher/remoteconfig/ZTRemoteConfig.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace Zentrio {
namespace {

TEST(RemoteConfigTest, DefaultsAndValues) {
    auto config = SimulatedRemoteConfig::Create(-1);
    EXPECT_TRUE(config->AddDefault("TournamentNoCooldown", 0));
    EXPECT_FALSE(config->AddDefault("TournamentNoCooldown", 5)); // known keys keep their default
    config->OverrideDefault("TournamentNoCooldown", 2);
    config->AddDefault("InGameAdsConfig", "{\"a\":1}");
    // The first AddDefault gives 0, the refused second one changes nothing, and OverrideDefault
    // then replaces the 0 with 2.
    EXPECT_EQ(config->GetIntValue("TournamentNoCooldown"), 2);
    EXPECT_EQ(config->GetStringValue("InGameAdsConfig"), "{\"a\":1}");
    // An unknown key reads as 0 or as an empty string, and the count of 2 below shows that reading
    // it adds no entry.
    EXPECT_EQ(config->GetIntValue("Unknown"), 0);
    EXPECT_EQ(config->GetStringValue("Unknown"), "");
    EXPECT_EQ(config->Values().size(), 2u);

    // Initialize values win over defaults and may bring keys that had none, such as Language.
    config->Initialize({{"TournamentNoCooldown", 7}, {"Language", 2}});
    EXPECT_EQ(config->GetIntValue("TournamentNoCooldown"), 7);
    EXPECT_EQ(config->GetIntValue("Language"), 2);
    EXPECT_EQ(config->GetStringValue("TournamentNoCooldown"), "7");
}

TEST(RemoteConfigTest, IntegerReadings) {
    struct Case {
        Engine::Json Value;
        int Expected;
    };
    // Fractions are cut toward zero, so -2.9 gives -2, and 1e30 stops at the largest 32-bit int. A
    // string counts only when the whole text is a number: "12a" gives 0, not 12.
    for (const Case& c : {Case{3, 3}, Case{-1, -1}, Case{2.9, 2}, Case{-2.9, -2}, Case{1e30, 2147483647}, Case{true, 1},
                          Case{"12", 12}, Case{"12a", 0}, Case{"", 0}, Case{nullptr, 0}})
        EXPECT_EQ(SimulatedRemoteConfig::ToInt(c.Value), c.Expected) << c.Value.dump();
}

TEST(RemoteConfigTest, OverridesAreReadDefensively) {
    auto ok = RemoteConfigOverrides::Parse(R"({"TournamentNoCooldown": 1, "Name": "x", "Flag": true})");
    EXPECT_EQ(ok.Values.size(), 3u);
    EXPECT_TRUE(ok.Problems.empty());

    struct Case {
        const char* Text;
        size_t Kept;
    };
    // Text that is not a JSON object keeps nothing. Inside an object a bad entry is dropped alone,
    // so the nested "a" goes while "c" stays.
    for (const Case& c : {Case{"not json", 0}, Case{"[1, 2]", 0}, Case{"7", 0}, Case{R"({"a": {"b": 1}, "c": 2})", 1},
                          Case{R"({"": 1, "d": [1], "e": null})", 0}}) {
        auto parsed = RemoteConfigOverrides::Parse(c.Text);
        EXPECT_EQ(parsed.Values.size(), c.Kept) << c.Text;
        EXPECT_FALSE(parsed.Problems.empty()) << c.Text;
    }
    EXPECT_FALSE(RemoteConfigOverrides::Parse(std::string(RemoteConfigOverrides::MaxFileBytes + 1, ' ')).Problems.empty());

    // A key given twice is a problem to report; the last value is the one used.
    auto twice = RemoteConfigOverrides::Parse(R"({"Flag": 1, "Flag": 2})");
    ASSERT_EQ(twice.Problems.size(), 1u);
    EXPECT_EQ(twice.Problems[0], "duplicate key \"Flag\"; the last one is used");
    EXPECT_EQ(twice.Values.at("Flag"), 2);
}

class RemoteConfigFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        Folder = std::filesystem::temp_directory_path() / ("critterhold_remote_" + std::to_string(seed()));
        std::filesystem::create_directories(Folder);
        Engine::PlayerPrefs::SetDataDirectory(Folder);
    }
    void TearDown() override {
        // The data directory is static state that outlives the fixture, so it is reset before the
        // folder it names is removed.
        Engine::PlayerPrefs::SetDataDirectory({});
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file when
    // this returns.
    void WriteOverrides(const std::string& text) { std::ofstream(Folder / RemoteConfigOverrides::FileName) << text; }
    std::filesystem::path Folder;
    Engine::LogCapture Log;
};

TEST_F(RemoteConfigFolderTest, InitializesOneFrameLaterWithTheLocalOverrides) {
    WriteOverrides(R"({"TournamentNoCooldown": 1})");
    Engine::Runtime runtime;
    IRemoteConfig& config = ZTRemoteConfig::Instance();
    config.AddDefault("TournamentNoCooldown", 0);
    bool reported = false;
    config.AddInitializedListener([&](bool value) { reported = value; });
    EXPECT_FALSE(config.IsInitialized());
    // One frame is enough: the listener has fired and the file's 1 has replaced the default 0.
    runtime.RunFrames(1);
    EXPECT_TRUE(reported);
    EXPECT_EQ(config.GetIntValue("TournamentNoCooldown"), 1);
}

TEST_F(RemoteConfigFolderTest, DamagedOverridesKeepTheDefaults) {
    // The JSON breaks off after the colon, so the file yields no value and the default 0 has to
    // survive.
    WriteOverrides("{\"TournamentNoCooldown\": ");
    Engine::Runtime runtime;
    IRemoteConfig& config = ZTRemoteConfig::Instance();
    config.AddDefault("TournamentNoCooldown", 0);
    runtime.RunFrames(2);
    EXPECT_TRUE(config.IsInitialized());
    EXPECT_EQ(config.GetIntValue("TournamentNoCooldown"), 0);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "local remote-configuration overrides"));
}

} // namespace
} // namespace Zentrio
