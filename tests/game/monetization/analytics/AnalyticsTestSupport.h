/*
 * Gives each analytics test a world of its own, so that neither real data nor real time affects
 * the result. Test classes inherit Fixture beside ::testing::Test: its constructor redirects the
 * prefs and freezes the clock before their members exist, and its destructor undoes this once they
 * are gone. Tests run controllers in a context from MakeContext and compare the lines from Sent.
 */
#pragma once

#include "engine/app/Runtime.h"
#include "engine/dates/DateTime.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/context/ContextBase.h"
#include "tests/game/support/BareContext.h"
#include "game/shell/state/GameModel.h"
#include "platform/publisher/analytics/AnalyticsLog.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace AnalyticsTest {

using Context = TestSupport::BareContext;

// A fresh data folder, a frozen wall clock, a runtime and a recording sink for its reports.
class Fixture {
public:
    Fixture() {
        std::random_device seed;
        // The random number makes it unlikely that test runs side by side share a folder.
        Folder = std::filesystem::temp_directory_path() / ("critterhold_analytics_" + std::to_string(seed()));
        std::filesystem::create_directories(Folder);
        Engine::PlayerPrefs::SetDataDirectory(Folder);
        Engine::WallClock::SetUtcNow(Engine::DateTime(2026, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc));
        // Local time differs from UTC, 14:00 against 12:00, so code that mixes the two gives a
        // visibly different result.
        Engine::WallClock::SetTimeZoneOffset(Engine::TimeSpan::FromHours(2));
        Runtime = std::make_unique<Engine::Runtime>();
        Zentrio::AnalyticsLog::Install(Sink);
    }
    ~Fixture() {
        // The runtime goes first, while the prefs folder and the frozen clock are still in place
        // for whatever runs on its shutdown.
        Runtime.reset();
        Engine::WallClock::UseSystemClock();
        Engine::WallClock::UseSystemTimeZone();
        Engine::PlayerPrefs::SetDataDirectory({});
        // With an error code a failed delete is ignored; the throwing form would end the process
        // from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    Context* MakeContext() { return Engine::GameObject::Create("Context")->AddComponent<Context>(); }

    // "kind name" of each record, optionally with the named fields ("progression Fail 001 Saw").
    std::vector<std::string> Sent(const std::string& kind = {}, const std::vector<std::string>& fields = {}) const {
        std::vector<std::string> lines;
        for (const auto& record : Sink->Records) {
            if (!kind.empty() && record.Kind != kind) continue;
            std::string line = record.Kind + " " + record.Name;
            for (const auto& field : fields) {
                // A field the record lacks is skipped with no placeholder. The check is also
                // needed because reading a missing key from a const JSON object is not allowed.
                if (!record.Fields.contains(field)) continue;
                const auto& value = record.Fields[field];
                // Strings are taken as they are, because dump would put quotes around them; a
                // number such as 50 is dumped as "50".
                line += " " + (value.is_string() ? value.get<std::string>() : value.dump());
            }
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path Folder;
    std::unique_ptr<Engine::Runtime> Runtime;
    std::shared_ptr<Zentrio::RecordingAnalyticsSink> Sink = std::make_shared<Zentrio::RecordingAnalyticsSink>();
};

} // namespace AnalyticsTest
