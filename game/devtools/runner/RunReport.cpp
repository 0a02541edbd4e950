/*
 * Turns events and level results into text and folds that text into a running digest. Log hashes
 * each entry; Add stores a result, then logs its line; TotalsLine sums the stored results and
 * prints the digest as it stands, so it belongs after the last Add.
 */
#include "game/devtools/runner/RunReport.h"

#include <cstdio>

namespace Game::Runner {

const char* ToString(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Win: return "win";
        case LevelOutcome::Fail: return "fail";
        case LevelOutcome::Timeout: return "timeout";
    }
    return "timeout";
}

void RunReport::Mix(std::string_view bytes) {
    for (unsigned char c : bytes) {
        // FNV-1a's order is to xor the byte in, then multiply by the prime; swapping the two gives
        // other digests.
        _digest ^= c;
        _digest *= 1099511628211ull;
    }
}

void RunReport::Log(int64_t frame, std::string_view entry) {
    const std::string stamp = std::to_string(frame) + " ";
    Mix(stamp);
    Mix(entry);
    // The newline closes the entry, so a shifted boundary between two entries changes the hashed
    // bytes.
    Mix("\n");
    ++_entries;
    if (_keep) _kept.push_back(stamp + std::string(entry));
}

std::string RunReport::Line(const LevelResult& r) {
    return "level=" + std::to_string(r.Level) + " type=" + r.Type + " outcome=" + ToString(r.Outcome) +
           " frames=" + std::to_string(r.Frames) + " gems=" + std::to_string(r.Gems) + " balance=" + std::to_string(r.Balance);
}

std::string RunReport::Add(const LevelResult& result, const std::string& extra) {
    _results.push_back(result);
    const std::string line = Line(result) + extra;
    // The results are part of what the digest covers.
    Log(-1, line);
    return line;
}

std::string RunReport::TotalsLine() const {
    int64_t wins = 0, fails = 0, timeouts = 0, frames = 0;
    for (const LevelResult& r : _results) {
        wins += r.Outcome == LevelOutcome::Win;
        fails += r.Outcome == LevelOutcome::Fail;
        timeouts += r.Outcome == LevelOutcome::Timeout;
        frames += r.Frames;
    }
    // Room for 16 hex digits and the closing zero; the format pads a small digest with leading
    // zeros.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(_digest));
    return "levels=" + std::to_string(_results.size()) + " wins=" + std::to_string(wins) + " fails=" + std::to_string(fails) +
           " timeouts=" + std::to_string(timeouts) + " frames=" + std::to_string(frames) + " digest=" + digest;
}

} // namespace Game::Runner
