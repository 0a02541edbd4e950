#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Debug lines are for what a stand-in device does (a vibration it would play). They are written
// only while debug lines are on (the executable turns them on; tests and benchmarks leave them
// off unless they ask, so a frame that plays a vibration stays free of allocations), then go to
// the sinks and to stderr like the others; they never count as errors.
enum class LogType { Info, Warning, Error, Debug };

// The engine's log stream. Lines go to stderr (unless muted) and to every registered sink.
// Safe to call from any thread; sinks are called on the calling thread, outside the lock.
class Log {
public:
    using Sink = std::function<void(LogType, const std::string&)>;

    static void Debug(std::string_view message);
    static void SetDebugEnabled(bool enabled);
    static bool IsDebugEnabled();
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();

    // Errors logged since start (or the last reset): a headless run that logged any exits non-zero.
    static int ErrorCount();
    static void ResetErrorCount();
};

struct LogEntry {
    LogType Type;
    std::string Message;
};

// Collects every line logged while it lives; tests assert on it. Mutes stderr by default.
class LogCapture {
public:
    explicit LogCapture(bool muteStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogType type) const;
    // True when some line contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    int Count(LogType type) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    int _sinkId;
    bool _restoreStderr;
    bool _previousStderr;
};

const char* ToString(LogType type);

} // namespace Engine
