/*
 * Turns the text of the localization file into entries keyed by id. Parse cuts the text into lines
 * and hands each one after the header to SplitLine, which yields the fields in column order. Parse
 * then keeps the first line of each id and notes later ones as duplicates.
 */
#include "game/ui/localization/LocalizationTable.h"

namespace Game {

std::vector<std::string> LocalizationTable::SplitLine(std::string_view line) {
    // A file saved with Windows line ends would otherwise leave a carriage return at the end of
    // every Korean text.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string text;
    text.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        // A backslash at the end of the line or before another character is kept as it is.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(line[i]);
        }
    }
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(ValuesSeparator, start);
        if (end == std::string::npos) {
            // The rest after the last separator is a field too, so the result has at least one
            // element, even for an empty line; Parse relies on this when it reads fields[0].
            // "a;;b" gives "a", "" and "b".
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

LocalizationTable LocalizationTable::Parse(std::string_view text) {
    LocalizationTable table;
    size_t start = 0;
    bool header = true;
    while (start <= text.size()) {
        size_t end = text.find(LineSeparator, start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Without a further line feed, start moves past the size and ends the loop. A text ending
        // in a line feed gives one last empty line, which the empty id check drops.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields = SplitLine(line);
        if (fields[0].empty()) continue;
        auto field = [&fields](size_t index) { return index < fields.size() ? fields[index] : std::string(); };
        TextData data{field(1), field(2), field(3)};
        if (table._entries.contains(fields[0])) {
            table._duplicates.push_back(fields[0]);
            continue;
        }
        table._ids.push_back(fields[0]);
        table._entries.emplace(fields[0], std::move(data));
    }
    return table;
}

} // namespace Game
