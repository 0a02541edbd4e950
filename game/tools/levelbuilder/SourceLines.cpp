/*
 * Finds the line on which a value of a JSON text starts, given a location as the error messages
 * write it. Walker goes over the text once and stores lines under paths such as
 * "Items/4/Distance"; LineOf turns a location into the same kind of path and looks it up. The two
 * forms have to agree: a change to how Walker joins keys needs the same change in LineOf, and a
 * change to the message format needs one in PathOf.
 */
#include "game/tools/levelbuilder/SourceLines.h"

#include <cctype>
#include <vector>

namespace Game::LevelBuilder {

namespace {

// A small walk over JSON text that only tells where values start; the source was parsed (and
// refused when broken) before, so it never has to judge the text.
class Walker {
public:
    Walker(std::string_view text, std::map<std::string, int>& lines) : _text(text), _lines(lines) {}

    void Run() {
        Skip();
        Value("");
    }

private:
    void Skip() {
        while (_at < _text.size()) {
            const char c = _text[_at];
            if (c == '\n') {
                ++_line;
                ++_at;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++_at;
            } else if (c == '/' && _at + 1 < _text.size() && _text[_at + 1] == '/') {
                while (_at < _text.size() && _text[_at] != '\n') ++_at;
            } else if (c == '/' && _at + 1 < _text.size() && _text[_at + 1] == '*') {
                _at += 2;
                while (_at + 1 < _text.size() && !(_text[_at] == '*' && _text[_at + 1] == '/')) {
                    if (_text[_at] == '\n') ++_line;
                    ++_at;
                }
                _at += 2;
            } else {
                return;
            }
        }
    }

    std::string String() {
        std::string value;
        ++_at; // the opening quote
        while (_at < _text.size() && _text[_at] != '"') {
            // Steps over the backslash and takes the next character as it is, so an escaped quote
            // doesn't end the string.
            if (_text[_at] == '\\' && _at + 1 < _text.size()) ++_at;
            if (_text[_at] == '\n') ++_line;
            value += _text[_at++];
        }
        ++_at;
        return value;
    }

    void Value(const std::string& path) {
        if (_at >= _text.size()) return;
        // The line of the value, not of its key. The root is stored under the empty path, and its
        // members get no leading slash: "Items", then "Items/4".
        _lines.emplace(path, _line);
        const char c = _text[_at];
        if (c == '{') {
            ++_at;
            // Skip runs before each test, so whitespace and comments never reach the comparisons
            // with a comma, a quote or the closing brace.
            for (Skip(); _at < _text.size() && _text[_at] != '}'; Skip()) {
                if (_text[_at] == ',') {
                    ++_at;
                    continue;
                }
                if (_text[_at] != '"') return;
                const std::string key = String();
                Skip();
                if (_at < _text.size() && _text[_at] == ':') ++_at;
                Skip();
                Value(path.empty() ? key : path + "/" + key);
            }
            ++_at;
        } else if (c == '[') {
            ++_at;
            int index = 0;
            for (Skip(); _at < _text.size() && _text[_at] != ']'; Skip()) {
                if (_text[_at] == ',') {
                    ++_at;
                    continue;
                }
                Value(path.empty() ? std::to_string(index) : path + "/" + std::to_string(index));
                ++index;
            }
            ++_at;
        } else if (c == '"') {
            String();
        } else {
            // A number, true, false or null ends at a comma, a closing bracket or brace,
            // whitespace or the slash that starts a comment.
            while (_at < _text.size() && std::string_view(",]}").find(_text[_at]) == std::string_view::npos &&
                   !std::isspace(static_cast<unsigned char>(_text[_at])) && _text[_at] != '/')
                ++_at;
        }
    }

    std::string_view _text;
    std::map<std::string, int>& _lines;
    size_t _at = 0;
    int _line = 1;
};

// "Items[4] (Key): Row: Step" -> {"Items", "4", "Row", "Step"}.
std::vector<std::string> PathOf(std::string_view where) {
    std::vector<std::string> path;
    size_t from = 0;
    while (from <= where.size()) {
        size_t end = where.find(": ", from);
        if (end == std::string_view::npos) end = where.size();
        std::string part(where.substr(from, end - from));
        // The kind label goes first, so that "Items[4] (Key)" ends in "]" and splits into "Items"
        // and "4".
        if (const size_t kind = part.find(" ("); kind != std::string::npos) part.resize(kind);
        if (const size_t open = part.find('['); open != std::string::npos && part.back() == ']') {
            path.push_back(part.substr(0, open));
            path.push_back(part.substr(open + 1, part.size() - open - 2));
        } else if (!part.empty()) {
            path.push_back(part);
        }
        from = end + 2;
    }
    return path;
}

} // namespace

SourceLines::SourceLines(std::string_view text) { Walker(text, _lines).Run(); }

int SourceLines::LineOf(std::string_view where) const {
    int line = 1;
    std::string key;
    for (const std::string& part : PathOf(where)) {
        key = key.empty() ? part : key + "/" + part;
        // Stops at the deepest value that exists: for a missing Distance, "Items" and "Items/4"
        // are found and "Items/4/Distance" is not, so the item's own line is returned. If nothing
        // is found, the line is 1.
        auto it = _lines.find(key);
        if (it == _lines.end()) break;
        line = it->second;
    }
    return line;
}

} // namespace Game::LevelBuilder
