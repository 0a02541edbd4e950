#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Game::LevelBuilder {

// Where each value of a level source starts, so a refusal can name its line. Values are found by
// the path the messages use: "Items[4] (Key): Distance" is the field Distance of the fifth item
// (a kind in brackets and the parts after the last known one are ignored, so a missing field
// names the line of the object that lacks it). Reads the source as the parser does: "//"
// comments, strings with escapes.
class SourceLines {
public:
    explicit SourceLines(std::string_view text);

    // The 1-based line of the deepest value of the path found; 1 for the top or an unknown path.
    int LineOf(std::string_view where) const;

private:
    std::map<std::string, int> _lines; // "Items/4/Distance" -> line
};

} // namespace Game::LevelBuilder
