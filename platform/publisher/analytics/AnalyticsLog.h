#pragma once

#include "engine/app/OptionTable.h"
#include "platform/publisher/analytics/AnalyticsRecord.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Zentrio {

// The one delivery point of every simulated reporting service (analytics, attribution, push,
// in-game and audio ads) of the current runtime. By default each record becomes one JSON line
// appended to "analytics.jsonl" in the data folder (or the file of --analytics-log):
//     {"kind":"design","name":"Main_menu_reached","fields":{"value":0},"frame":3,"utc":"2026-...Z"}
// flushed line by line, so a run that is stopped keeps every line written. The file records
// what would have been sent; the game never reads it back.
class AnalyticsLog {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* Option = "--analytics-log";

    static void Send(const std::string& kind, const std::string& name, Engine::Json fields = Engine::Json::object());

    // The sink of the current runtime (the file sink unless one was installed).
    static IAnalyticsSink& Sink();
    static void Install(std::shared_ptr<IAnalyticsSink> sink);

    // The file the default sink writes: --analytics-log, else analytics.jsonl in the data folder.
    static std::filesystem::path DefaultPath();
    static std::vector<Engine::Option> CommandLineOptions();
};

// Appends one line per record to a file, opened on the first record (its folder made when
// missing) and flushed after every line. A file that cannot be opened or written is reported
// once as a warning and the records are dropped: nothing in the game depends on them.
class JsonLinesAnalyticsSink : public IAnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path path);
    ~JsonLinesAnalyticsSink() override;
    void Send(const AnalyticsRecord& record) override;

    const std::filesystem::path& Path() const { return _path; }
    // The line a record becomes (without the line break).
    static std::string Line(const AnalyticsRecord& record, int64_t frame, const std::string& utc);

private:
    struct File;
    std::filesystem::path _path;
    std::unique_ptr<File> _file;
    bool _failed = false;
};

// Keeps every record in memory (tests).
class RecordingAnalyticsSink : public IAnalyticsSink {
public:
    void Send(const AnalyticsRecord& record) override { Records.push_back(record); }

    // The names of the records of one kind, in the order sent.
    std::vector<std::string> Names(const std::string& kind) const {
        std::vector<std::string> names;
        for (const auto& record : Records)
            if (record.Kind == kind) names.push_back(record.Name);
        return names;
    }
    std::vector<AnalyticsRecord> Records;
};

} // namespace Zentrio
