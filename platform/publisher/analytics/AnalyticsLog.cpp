/*
 * Packs each reported call into a record and passes it to the current runtime's sink. The default
 * sink is built on first use, and the path is chosen at that moment. It opens its file on the
 * first record, then writes and flushes one JSON line per record until a failure turns it off for
 * good.
 */
#include "platform/publisher/analytics/AnalyticsLog.h"

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/dates/DateTime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "platform/publisher/core/ModuleSlot.h"

#include <fstream>
#include <system_error>

namespace Zentrio {

namespace {
std::shared_ptr<IAnalyticsSink> MakeDefaultSink() {
    return std::make_shared<JsonLinesAnalyticsSink>(AnalyticsLog::DefaultPath());
}
} // namespace

void AnalyticsLog::Send(const std::string& kind, const std::string& name, Engine::Json fields) {
    AnalyticsRecord record{kind, name, std::move(fields)};
    Sink().Send(record);
}

IAnalyticsSink& AnalyticsLog::Sink() { return Detail::CurrentModule<IAnalyticsSink>(&MakeDefaultSink); }

void AnalyticsLog::Install(std::shared_ptr<IAnalyticsSink> sink) { Detail::InstallModule(std::move(sink)); }

std::filesystem::path AnalyticsLog::DefaultPath() {
    // The command-line file wins over the data folder and is used as given.
    if (auto file = Engine::AppOptions::Current().Value(Option)) return *file;
    return Engine::PlayerPrefs::DataDirectory() / FileName;
}

std::vector<Engine::Option> AnalyticsLog::CommandLineOptions() {
    return {{Option, Engine::OptionParsers::Text("FILE"),
             "where the simulated analytics, attribution and ad services record their calls (default: analytics.jsonl "
             "in the data folder)"}};
}

struct JsonLinesAnalyticsSink::File {
    std::ofstream Stream;
};

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path path) : _path(std::move(path)) {}
// Defined here because the unique_ptr needs the complete File type to destroy it, and the header
// only declares that type.
JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() = default;

std::string JsonLinesAnalyticsSink::Line(const AnalyticsRecord& record, int64_t frame, const std::string& utc) {
    Engine::Json line = Engine::Json::object();
    line["kind"] = record.Kind;
    line["name"] = record.Name;
    // Fields that are not an object, such as null, become {} so that "fields" is an object in
    // every line.
    line["fields"] = record.Fields.is_object() ? record.Fields : Engine::Json::object();
    line["frame"] = frame;
    line["utc"] = utc;
    // Names come from the game and the remote configuration: replace bad UTF-8 rather than throw.
    return line.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

void JsonLinesAnalyticsSink::Send(const AnalyticsRecord& record) {
    // One failure is final for this sink: later records are dropped without a retry or a second
    // warning.
    if (_failed) return;
    if (!_file) {
        std::error_code error;
        // The error code keeps a failed folder creation from throwing; the open below then fails
        // and reports it.
        if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), error);
        auto file = std::make_unique<File>();
        // Append mode keeps the lines of earlier runs, and binary mode keeps '\n' from being
        // translated.
        file->Stream.open(_path, std::ios::out | std::ios::app | std::ios::binary);
        if (!file->Stream) {
            _failed = true;
            Engine::Log::Warning("[AnalyticsLog] cannot open " + _path.string() + ": the reports are not recorded");
            return;
        }
        _file = std::move(file);
    }
    const std::string utc = Engine::DateTime::UtcNow().ToString();
    _file->Stream << Line(record, Engine::Time::FrameCount(), utc) << '\n';
    // Flushing before the check brings buffered write errors to light with the record that caused
    // them.
    _file->Stream.flush();
    if (!_file->Stream) {
        _failed = true;
        Engine::Log::Warning("[AnalyticsLog] cannot write " + _path.string() + ": the reports are no longer recorded");
    }
}

} // namespace Zentrio
