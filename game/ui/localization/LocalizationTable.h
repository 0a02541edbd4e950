#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// The texts of one id in the three languages; a missing field is the empty string.
struct TextData {
    std::string EN;
    std::string JP;
    std::string KO;
};

// The text table "Localization": a header line, then one line per id, fields separated by ";"
// (id; English; Japanese; Korean), no quoting. Lines end at the line feed; a carriage return
// before it is dropped. The two characters backslash and n stand for a line break. A line with
// an empty id is skipped; fields beyond the fourth are ignored.
class LocalizationTable {
public:
    static constexpr char LineSeparator = '\n';
    static constexpr char ValuesSeparator = ';';

    // Reads every entry; a duplicate id keeps the first entry and is listed in Duplicates.
    static LocalizationTable Parse(std::string_view text);
    // One line split into its fields (the carriage return dropped, backslash-n replaced).
    static std::vector<std::string> SplitLine(std::string_view line);

    const std::map<std::string, TextData, std::less<>>& Entries() const { return _entries; }
    // Ids in file order.
    const std::vector<std::string>& Ids() const { return _ids; }
    const std::vector<std::string>& Duplicates() const { return _duplicates; }

private:
    std::map<std::string, TextData, std::less<>> _entries;
    std::vector<std::string> _ids;
    std::vector<std::string> _duplicates;
};

} // namespace Game
