/*
 * Sends log messages to stderr and to registered sinks, and lets a scope collect them. The level
 * functions lead to Write, which counts errors, prints the text and hands it to the sinks.
 * Settings, sinks and the error count live in one shared LogState, whose mutex guards the sink map
 * while its flags and counter are atomic. LogCapture is a sink with a lifetime: it registers
 * itself, gathers entries under its own mutex and unregisters at its end.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace Engine {
namespace {

struct LogState {
    std::mutex Mutex;
    std::map<int, Log::Sink> Sinks;
    int NextId = 1;
    std::atomic<bool> Stderr{true};
    std::atomic<int> Errors{0};
    std::atomic<bool> Debug{false};
};

LogState& State() {
    // Created on first use, so logging already works while other files' static objects are being
    // built.
    static LogState state;
    return state;
}

} // namespace

const char* ToString(LogType type) {
    switch (type) {
    case LogType::Info: return "info";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Debug: return "debug";
    }
    return "?";
}

void Log::Debug(std::string_view message) {
    // With debug off the message stops here and reaches neither stderr nor the sinks.
    if (IsDebugEnabled()) Write(LogType::Debug, message);
}
void Log::SetDebugEnabled(bool enabled) { State().Debug.store(enabled); }
bool Log::IsDebugEnabled() { return State().Debug.load(); }
void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

void Log::Write(LogType type, std::string_view message) {
    auto& state = State();
    // Counted before output, so muting stderr does not hide errors from ErrorCount.
    if (type == LogType::Error) state.Errors.fetch_add(1);
    // A string_view need not end in a null, which the %s below requires.
    std::string text(message);
    std::vector<Sink> sinks;
    {
        // The sinks are copied under the lock and called after it is released, so a sink may
        // itself log, add or remove sinks without deadlocking. The map is ordered by id, so they
        // run in the order they were added.
        std::lock_guard lock(state.Mutex);
        sinks.reserve(state.Sinks.size());
        for (auto& [id, sink] : state.Sinks) sinks.push_back(sink);
    }
    if (state.Stderr.load()) {
        std::fprintf(stderr, "[%s] %s\n", ToString(type), text.c_str());
    }
    for (auto& sink : sinks) sink(type, text);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    int id = state.NextId++;
    state.Sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    // An unknown id, or one already removed, changes nothing.
    state.Sinks.erase(id);
}

void Log::SetStderrEnabled(bool enabled) { State().Stderr.store(enabled); }
bool Log::StderrEnabled() { return State().Stderr.load(); }
int Log::ErrorCount() { return State().Errors.load(); }
void Log::ResetErrorCount() { State().Errors.store(0); }

LogCapture::LogCapture(bool muteStderr)
    : _restoreStderr(muteStderr), _previousStderr(Log::StderrEnabled()) {
    if (muteStderr) Log::SetStderrEnabled(false);
    // The sink holds this, so the capture must stay at its address until the destructor has
    // removed the sink.
    _sinkId = Log::AddSink([this](LogType type, const std::string& message) {
        std::lock_guard lock(_mutex);
        _entries.push_back({type, message});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sinkId);
    // A capture that did not mute leaves the setting alone, including changes made during its
    // lifetime.
    if (_restoreStderr) Log::SetStderrEnabled(_previousStderr);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, as other threads may still be adding entries.
    return _entries;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& e : _entries) out.push_back(e.Message);
    return out;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.Type == type) out.push_back(e.Message);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.Message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.Type == type && e.Message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogType type) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& e : _entries)
        if (e.Type == type) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    // Forgets this capture's entries only; Log's error count is reset separately.
    _entries.clear();
}

} // namespace Engine
