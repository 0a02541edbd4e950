#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/state/MonsterProgressData.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Game {

// The stored progress table of the monster types, one entry per type in unlock order, stored as
// the document "MonstersState" ({"_progressData": [entry, ...]}).
//
// Loading is entry by entry and field by field: an entry that is not an object or whose type
// names no monster is skipped; a field that cannot be read (wrong kind, out of range, a state that
// names no member) keeps the live entry's value; each with a warning naming the field, and the
// document is copied aside as damaged. Stored counters below zero and non-finite or negative
// progress are loaded as 0.
class MonstersStateModel {
public:
    static constexpr const char* MonstersStateKey = "MonstersState";

    MonstersStateModel() = default;

    // One new entry per type, in order: Owned for the first freeAmount, else Locked. A type given
    // twice throws std::invalid_argument (an error of the unlock order).
    void Initialize(std::span<const MonsterType> types, int freeAmount);
    // Copies the stored entries of the table's types into the live entries.
    void LoadState();
    void SaveState() const;

    const std::vector<std::shared_ptr<MonsterProgressData>>& ProgressData() const { return _progressData; }
    // The same entries by type.
    const std::map<MonsterType, std::shared_ptr<MonsterProgressData>>& ProgressDataByType() const { return _byType; }

    // The compact JSON of the document.
    std::string ToJsonText() const;

private:
    std::vector<std::shared_ptr<MonsterProgressData>> _progressData;
    std::map<MonsterType, std::shared_ptr<MonsterProgressData>> _byType;
};
REFLECT_TYPE(MonstersStateModel);

} // namespace Game
