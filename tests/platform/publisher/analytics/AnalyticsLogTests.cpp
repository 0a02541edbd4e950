/*
 * Sends events through several publisher interfaces and reads back what the analytics log made of
 * them. Without a sink of its own, a runtime appends one JSON object per line to a file in the
 * data folder, or to the path given on the command line. The fixture gives each test a fresh
 * folder and a stopped wall clock, so whole records can be compared. Both are set for the process
 * and are undone afterwards.
 */
#include "engine/app/AppOptions.h"
#include "engine/app/OptionTable.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/dates/DateTime.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/attribution/Attribution.h"
#include "platform/publisher/analytics/AnalyticsLog.h"
#include "platform/publisher/analytics/ZTAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace Zentrio;

namespace {

class AnalyticsLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random suffix keeps test processes that run side by side out of each other's folders.
        std::random_device seed;
        Folder = std::filesystem::temp_directory_path() / ("critterhold_analytics_" + std::to_string(seed()));
        std::filesystem::create_directories(Folder);
        Engine::PlayerPrefs::SetDataDirectory(Folder);
        // A fixed time makes the "utc" field of a record predictable to the last digit.
        Engine::WallClock::SetUtcNow(Engine::DateTime(2026, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        Engine::WallClock::UseSystemClock();
        Engine::AppOptions::SetCurrent(Engine::AppOptions::Parse(std::vector<std::string>{}));
        // The data folder is let go before it is deleted, so later tests do not write into it.
        Engine::PlayerPrefs::SetDataDirectory({});
        std::error_code ignored;
        // The overload with an error code does not throw when the folder cannot be removed, so
        // cleaning up cannot fail a test.
        std::filesystem::remove_all(Folder, ignored);
    }
    // A missing file gives an empty list, since the first read fails at once. Each line is parsed
    // on its own, so a record cut short or spread over two lines shows up as a parse failure.
    static std::vector<Engine::Json> ReadLines(const std::filesystem::path& path) {
        std::vector<Engine::Json> lines;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) lines.push_back(Engine::ParseJson(line, "line"));
        return lines;
    }
    std::filesystem::path Folder;
    Engine::LogCapture Log;
};

TEST_F(AnalyticsLogTest, EachCallIsOneFlushedLineInTheDataFolder) {
    const auto path = Folder / AnalyticsLog::FileName;
    {
        Engine::Runtime runtime;
        // These three frames are what the first record must report as its frame number.
        runtime.RunFrames(3);
        ZTAnalytics::NewDesignEvent("Main_menu_reached", 0.0f);
        // Flushed per line: readable while the run goes on.
        ASSERT_EQ(ReadLines(path).size(), 1u);
        ZTAnalytics::NewProgressionEvent(ZTProgressionStatus::Fail, "001", "Saw", -1);
        GameAnalytics::NewResourceEvent(ResourceFlowType::Source, "Gems", 50, "Core", "Win");
        Attribution::AttributionSdk::TrackEvent(Attribution::AttributionEvent("w9bd4u"));
        Attribution::AttributionSdk::SetDeviceToken("secret-push-token");
        AppEventLog::LogEvent("AdLTV_OneDay_Top10Percent");
    }
    {
        Engine::Runtime runtime; // a second run appends
        ZTAnalytics::NewDesignEvent("again", 0.0f);
    }
    const auto lines = ReadLines(path);
    // Six records from the first run and one from the second. A wrong count stops the test before
    // the indexes below can run past the end.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["kind"], "design");
    EXPECT_EQ(lines[0]["name"], "Main_menu_reached");
    EXPECT_EQ(lines[0]["fields"]["value"], 0.0);
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_EQ(lines[0]["utc"], "2026-03-01T12:00:00.0000000Z");
    // For a progression event the status is the name; level, extra and score go into the fields.
    EXPECT_EQ(lines[1]["name"], "Fail");
    EXPECT_EQ(lines[1]["fields"]["level"], "001");
    EXPECT_EQ(lines[1]["fields"]["extra"], "Saw");
    EXPECT_EQ(lines[1]["fields"]["score"], -1);
    EXPECT_EQ(lines[2]["kind"], "resource");
    EXPECT_EQ(lines[2]["name"], "Source");
    EXPECT_EQ(lines[2]["fields"]["amount"], 50);
    EXPECT_EQ(lines[2]["fields"]["itemType"], "Core");
    EXPECT_EQ(lines[2]["fields"]["itemId"], "Win");
    EXPECT_EQ(lines[3]["fields"]["token"], "w9bd4u");
    // The call itself is recorded, only without its value.
    EXPECT_EQ(lines[4]["name"], "SetDeviceToken");
    EXPECT_EQ(lines[5]["kind"], "app_event");
    EXPECT_EQ(lines[6]["name"], "again");
    // The push token is handed over, never written down.
    std::ifstream in(path);
    // The raw text is searched instead of the parsed fields, so the token would be found wherever
    // it stood in a record.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("secret-push-token"), std::string::npos);
}

TEST_F(AnalyticsLogTest, TheCommandLineMovesTheFile) {
    Engine::OptionTable table;
    table.Add(AnalyticsLog::CommandLineOptions());
    // The folder "elsewhere" does not exist yet, so the log has to create it before it can write.
    const auto moved = Folder / "elsewhere" / "events.jsonl";
    // Set before the first event, which needs to know where to write.
    Engine::AppOptions::SetCurrent(Engine::AppOptions::Parse({"--analytics-log", moved.string()}, table));
    Engine::Runtime runtime;
    ZTAnalytics::NewDesignEvent("moved", 0.0f);
    EXPECT_EQ(ReadLines(moved).size(), 1u);
    // The file is moved, not written twice.
    EXPECT_FALSE(std::filesystem::exists(Folder / AnalyticsLog::FileName));
}

TEST_F(AnalyticsLogTest, AnUnwritableFileIsReportedOnceAndTheGameGoesOn) {
    // A folder with the file's name makes opening it for writing fail on any platform.
    std::filesystem::create_directories(Folder / AnalyticsLog::FileName); // a folder in its place
    Engine::Runtime runtime;
    ZTAnalytics::NewDesignEvent("one", 0.0f);
    ZTAnalytics::NewDesignEvent("two", 0.0f);
    // Two events were lost but one warning is logged, so a broken path does not flood the log.
    EXPECT_EQ(Log.Count(Engine::LogType::Warning), 1);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "the reports are not recorded"));
}

TEST_F(AnalyticsLogTest, AnInstalledSinkTakesTheRecordsOfItsRuntime) {
    Engine::Runtime runtime;
    auto sink = std::make_shared<RecordingAnalyticsSink>();
    // Needs the runtime above, because the sink belongs to the one that is current.
    AnalyticsLog::Install(sink);
    ZTAnalytics::NewDesignEvent("RVSuggested:ReviveOnTrack", 0.0f);
    EXPECT_EQ(sink->Names("design"), std::vector<std::string>{"RVSuggested:ReviveOnTrack"});
    // With a sink installed the default file is not even created.
    EXPECT_FALSE(std::filesystem::exists(Folder / AnalyticsLog::FileName));
}

} // namespace
