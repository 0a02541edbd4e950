#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Runner {

enum class LevelOutcome { Win, Fail, Timeout };
const char* ToString(LevelOutcome outcome);

// One played level as the runner prints it.
struct LevelResult {
    int Level = 0;           // the 0-based level number
    std::string Type;        // the LevelType's name
    LevelOutcome Outcome = LevelOutcome::Timeout;
    int64_t Frames = 0;      // from the level's load to its end
    int64_t Gems = 0;        // claimed from the "Win" popup
    int64_t Balance = 0;     // the gem balance once the level ended
};

// The run's event log and its results: every entry of the log (an event heard, an input given,
// a popup answered, each stamped with the frame) goes into a running 64-bit FNV-1a digest, so two
// runs print the same digest exactly when they saw the same events in the same frames.
class RunReport {
public:
    void Log(int64_t frame, std::string_view entry);
    uint64_t Digest() const { return _digest; }
    int64_t Entries() const { return _entries; }
    // Keeps the entries as text too ("<frame> <entry>"), for tests that look at the order.
    void KeepEntries(bool keep) { _keep = keep; }
    const std::vector<std::string>& KeptEntries() const { return _kept; }

    // Adds the result and returns its line:
    // "level=3 type=Regular outcome=win frames=812 gems=40 balance=95".
    // `extra` (with its leading space) goes at the end of the line: the fields a scripted run adds.
    std::string Add(const LevelResult& result, const std::string& extra = {});
    const std::vector<LevelResult>& Results() const { return _results; }
    // "levels=21 wins=20 fails=1 timeouts=0 frames=16402 digest=9f1c...": 16 hex digits.
    std::string TotalsLine() const;

    static std::string Line(const LevelResult& result);

private:
    void Mix(std::string_view bytes);

    uint64_t _digest = 14695981039346656037ull;
    int64_t _entries = 0;
    bool _keep = false;
    std::vector<std::string> _kept;
    std::vector<LevelResult> _results;
};

} // namespace Game::Runner
