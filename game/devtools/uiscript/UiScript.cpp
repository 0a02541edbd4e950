/*
 * Turns the text of a UI test script into a list of commands, in the order of the lines. Load
 * reads the file under a size limit and hands its text to Parse, which cuts off one line at a
 * time, splits it into a first word and a trimmed rest, and fills a Command according to that
 * word. The helpers work on views into the text, and strings are copied only when a command or a
 * message keeps them. Malformed input leaves through Refuse as an exception, so a caller gets
 * either a complete script or none.
 */
#include "game/devtools/uiscript/UiScript.h"

#include "engine/files/ReadLimits.h"
#include "engine/files/RegularFile.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Game::UiScript {

namespace {

// The result is a view into the caller's text and lives no longer than that text.
std::string_view Trim(std::string_view text) {
    // Lines are cut at '\n' alone, so with CRLF endings the '\r' is still at the end here and
    // would otherwise become part of a name.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// User text in a message: at most 40 characters, control bytes shown as '?'.
std::string Shown(std::string_view text) {
    std::string out;
    // Without the cast, bytes of 0x80 and above are negative where char is signed, and UTF-8
    // letters would turn into '?'.
    for (char c : text.substr(0, 40)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > 40) out += "...";
    return out;
}

[[noreturn]] void Refuse(const std::string& file, int line, const std::string& what) {
    throw std::invalid_argument(file + ":" + std::to_string(line) + ": " + what);
}

// A whole word at the end that reads as seconds; false when the last word is no number.
bool TrailingSeconds(std::string_view rest, std::string_view& name, double& seconds) {
    // A single word has no space before it and stays a name: "wait 5" waits for an object called
    // "5". On false the outputs are untouched, so callers preset them with the whole text and the
    // default time.
    const size_t space = rest.find_last_of(" \t");
    if (space == std::string_view::npos) return false;
    const std::string_view word = rest.substr(space + 1);
    double value = 0.0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must fill the word, so "Door 3x" is all name. "Door 3" reads as "Door" for 3
    // seconds; an object really named "Door 3" needs its time written out, as in "Door 3 10".
    if (error != std::errc() || end != word.data() + word.size()) return false;
    name = Trim(rest.substr(0, space));
    seconds = value;
    return true;
}

} // namespace

Script Parse(std::string_view text, const std::string& file) {
    Script script;
    script.File = file;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // The last line may lack a newline: end is then npos, raw has taken everything, and
        // emptying the text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        const std::string_view line = Trim(raw);
        // Skipped lines have already been counted, so messages and Command::Line match the line
        // numbers an editor shows.
        if (line.empty() || line.front() == '#') continue;
        const size_t space = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space + 1));
        Command command;
        command.Line = lineNumber;
        auto needs = [&](const char* what) {
            if (rest.empty()) Refuse(file, lineNumber, std::string(word) + " needs " + what);
        };
        if (word == "wait") {
            needs("a popup or an object");
            command.Type = Command::Kind::Wait;
            std::string_view name = rest;
            double seconds = DefaultWaitSeconds;
            if (TrailingSeconds(rest, name, seconds)) {
                // from_chars also accepts "nan" and "inf". A NaN would pass both comparisons,
                // which is why isfinite is asked first.
                if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > MaxWaitSeconds)
                    Refuse(file, lineNumber, "wait '" + Shown(rest) + "': the seconds must be above 0, at most 3600");
                if (name.empty()) Refuse(file, lineNumber, "wait needs a popup or an object");
            }
            command.Target = std::string(name);
            command.Seconds = seconds;
        } else if (word == "tap") {
            needs("an object");
            command.Type = Command::Kind::Tap;
            command.Target = std::string(rest);
        } else if (word == "type") {
            needs("a text");
            command.Type = Command::Kind::Type;
            command.Target = std::string(rest);
        } else if (word == "when") {
            // The spaces are part of the separator and the first match splits. For "Win tap
            // NextButton" it is found at 3, and the object starts at 3 + 5 = 8. A rest that begins
            // with "tap" has no space before it and is refused.
            const size_t tap = rest.find(" tap ");
            if (tap == std::string_view::npos || Trim(rest.substr(0, tap)).empty() || Trim(rest.substr(tap + 5)).empty())
                Refuse(file, lineNumber, "expected 'when <popup> tap <object>'");
            command.Type = Command::Kind::When;
            command.Target = std::string(Trim(rest.substr(0, tap)));
            command.Object = std::string(Trim(rest.substr(tap + 5)));
        } else if (word == "logged") {
            needs("a text of the log");
            command.Type = Command::Kind::Logged;
            // This local hides the function's own text, the unread remainder of the script, for
            // this branch only.
            std::string_view text = rest;
            double seconds = DefaultWaitSeconds;
            if (TrailingSeconds(rest, text, seconds)) {
                if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > MaxWaitSeconds)
                    Refuse(file, lineNumber, "logged '" + Shown(rest) + "': the seconds must be above 0, at most 3600");
                if (text.empty()) Refuse(file, lineNumber, "logged needs a text of the log");
            }
            command.Target = std::string(text);
            command.Seconds = seconds;
        } else if (word == "sleep") {
            needs("seconds");
            command.Type = Command::Kind::Sleep;
            double seconds = 0.0;
            auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
            // The whole rest has to be the number, so "sleep 2 s" is refused instead of being read
            // as 2.
            if (error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(seconds) || seconds <= 0.0 ||
                seconds > MaxWaitSeconds)
                Refuse(file, lineNumber, "sleep '" + Shown(rest) + "': expected seconds above 0, at most 3600");
            command.Seconds = seconds;
        } else if (word == "report") {
            needs("a popup or an object");
            command.Type = Command::Kind::Report;
            command.Target = std::string(rest);
        } else if (word == "screenshot") {
            needs("a file");
            command.Type = Command::Kind::Screenshot;
            command.Target = std::string(rest);
        } else if (word == "quit") {
            if (!rest.empty()) Refuse(file, lineNumber, "quit takes nothing after it");
            command.Type = Command::Kind::Quit;
        } else {
            Refuse(file, lineNumber,
                   "unknown command '" + Shown(word) + "' (known: wait, tap, type, when, logged, sleep, report, screenshot, quit)");
        }
        script.Commands.push_back(std::move(command));
    }
    return script;
}

Script Load(const std::string& path) {
    std::string text;
    const Engine::FileReadResult read = Engine::ReadRegularFile(path, text, Engine::ReadLimits::SettingsFileBytes);
    // No line has been read at this point, so the message carries the path without a line number.
    if (!read.Ok()) throw std::invalid_argument(path + ": " + read.Describe(Engine::ReadLimits::SettingsFileBytes));
    return Parse(text, path);
}

} // namespace Game::UiScript
