/*
 * Builds the progress table of the monster types, overlays the stored document on it and writes it
 * back. Initialize has to come before LoadState, which only fills entries that already exist, so
 * an empty table takes nothing in. The ordered list and the map share the same entry objects, and
 * a value loaded through the map is therefore what ToJsonText writes from the list.
 */
#include "game/shell/state/MonstersStateModel.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonFieldReader.h"
#include "game/shell/state/StorageUtil.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Game {

namespace {

void EntryWarning(size_t index, const std::string& message) {
    Engine::Log::Warning(std::string("Can't load entry ") + std::to_string(index) + " of \"" +
                         MonstersStateModel::MonstersStateKey + "\": " + message + "; the entry is skipped");
}

// Index 2 with State gives _progressData[2].State, the path shown in the warnings.
std::string EntryField(size_t index, std::string_view field) {
    return "_progressData[" + std::to_string(index) + "]." + std::string(field);
}

// Raises a stored counter below zero to zero, with a warning naming it.
void RaiseToZero(int& value, size_t index, const char* field) {
    if (value >= 0) return;
    Engine::Log::Warning("Stored \"" + std::string(MonstersStateModel::MonstersStateKey) + "\" field " +
                         EntryField(index, field) + " was " + std::to_string(value) + "; it is loaded as 0");
    value = 0;
}

// The type an entry is stored for; Unknown (with the warning) when it names none.
MonsterType StoredType(const Engine::Json& item, size_t index) {
    auto found = item.find("_type");
    if (found == item.end() || found->is_null()) {
        EntryWarning(index, "it has no _type");
        return MonsterType::Unknown;
    }
    MonsterType type = MonsterType::Unknown;
    try {
        Engine::FromJson(*found, type);
    } catch (const std::exception& e) {
        EntryWarning(index, std::string("._type: ") + e.what());
        return MonsterType::Unknown;
    }
    // A value that was read may still name no monster. Undefined values and Unknown itself both
    // end here, so the caller only has to compare with Unknown.
    if (!IsDefined(type) || type == MonsterType::Unknown) {
        EntryWarning(index, "type " + ToString(type) + " names no monster");
        return MonsterType::Unknown;
    }
    return type;
}

} // namespace

// Both containers are built in locals and moved into the members at the end, so a duplicate type
// throws with the previous table still in place.
void MonstersStateModel::Initialize(std::span<const MonsterType> types, int freeAmount) {
    std::vector<std::shared_ptr<MonsterProgressData>> entries;
    std::map<MonsterType, std::shared_ptr<MonsterProgressData>> byType;
    for (size_t i = 0; i < types.size(); ++i) {
        auto entry = std::make_shared<MonsterProgressData>(types[i]);
        // The index is cast to a signed type so that a negative freeAmount compares correctly and
        // leaves every entry Locked. With freeAmount 2 and three types, indexes 0 and 1 are Owned
        // and index 2 is Locked.
        entry->State = static_cast<int64_t>(i) < freeAmount ? MonsterProgressState::Owned : MonsterProgressState::Locked;
        if (!byType.emplace(types[i], entry).second)
            throw std::invalid_argument("Monster type " + ToString(types[i]) + " is twice in the unlock order");
        entries.push_back(std::move(entry));
    }
    _progressData = std::move(entries);
    _byType = std::move(byType);
}

void MonstersStateModel::LoadState() {
    std::optional<std::string> text = StorageUtil::ReadText(MonstersStateKey);
    if (!text) return;
    Engine::Json root;
    try {
        root = Engine::ParseJson(*text, MonstersStateKey);
        // Thrown into the handler below, so text that is not JSON and JSON that is not an object
        // get the same report and side copy.
        if (!root.is_object()) throw Engine::JsonError(std::string("expected an object, got ") + Engine::JsonDetail::KindName(root));
    } catch (const std::exception& e) {
        StorageUtil::ReportLoadFailure(MonstersStateKey, *text, e.what());
        return;
    }
    auto found = root.find("_progressData");
    // A document without the list is not treated as damaged: the table stays as it is and no copy
    // is made.
    if (found == root.end() || found->is_null()) return;
    if (!found->is_array()) {
        StorageUtil::ReportLoadFailure(MonstersStateKey, *text,
                                       std::string("._progressData: expected an array, got ") +
                                           Engine::JsonDetail::KindName(*found));
        return;
    }
    // Entry by entry and, inside an entry, field by field: a value that cannot be read keeps what
    // the live entry holds (its state from Initialize, counters 0), and the rest still loads.
    bool damaged = false;
    size_t index = 0;
    for (const Engine::Json& item : *found) {
        // Counted before any skip, so warnings give the position in the stored array. If entry 0
        // is skipped, the next one is still reported as 1.
        const size_t at = index++;
        if (!item.is_object()) {
            EntryWarning(at, std::string("expected an object, got ") + Engine::JsonDetail::KindName(item));
            damaged = true;
            continue;
        }
        const MonsterType type = StoredType(item, at);
        if (type == MonsterType::Unknown) {
            damaged = true;
            continue;
        }
        auto live = _byType.find(type);
        if (live == _byType.end()) continue; // no longer in the unlock order
        // Works on a copy that starts from the live values, so an unreadable field keeps them and
        // the live entry changes only after all checks below. If a type is stored twice, the
        // second entry starts from what the first one loaded.
        MonsterProgressData stored = *live->second;
        std::vector<Engine::JsonFieldIssue> issues;
        Engine::ReadJsonFieldByField(item, stored, issues);
        for (const Engine::JsonFieldIssue& issue : issues)
            StorageUtil::WarnField(MonstersStateKey, EntryField(at, issue.Field), issue.Message);
        damaged |= !issues.empty();
        if (!IsDefined(stored.State)) {
            StorageUtil::WarnField(MonstersStateKey, EntryField(at, "State"),
                                   "state " + ToString(stored.State) + " names no member");
            // The reader may have put an undefined state into the copy, so the live one is
            // restored by hand.
            stored.State = live->second->State;
            damaged = true;
        }
        RaiseToZero(stored.GoodCounter, at, "GoodCounter");
        RaiseToZero(stored.BadCounter, at, "BadCounter");
        RaiseToZero(stored.BonusCounter, at, "BonusCounter");
        RaiseToZero(stored.GymCounter, at, "GymCounter");
        RaiseToZero(stored.LastTeamLevel, at, "LastTeamLevel");
        RaiseToZero(stored.LastBossTeamLevel, at, "LastBossTeamLevel");
        RaiseToZero(stored.BossCounter, at, "BossCounter");
        // The finite test is needed because a comparison with NaN is false and would let it
        // through. A stored -0.5 becomes 0.
        if (!std::isfinite(stored.UnlockProgress) || stored.UnlockProgress < 0.0f) {
            Engine::Log::Warning("Stored \"" + std::string(MonstersStateKey) + "\" field " +
                                 EntryField(at, "UnlockProgress") + " was " + std::to_string(stored.UnlockProgress) +
                                 "; it is loaded as 0");
            stored.UnlockProgress = 0.0f;
        }
        // Fills the shared object instead of replacing it, so the list, the map and pointers
        // already handed out all see the loaded values.
        live->second->CopyFrom(stored);
    }
    // One copy of the whole text covers all damaged entries. Values merely raised to 0 do not set
    // the flag.
    if (damaged) StorageUtil::KeepDamagedCopy(MonstersStateKey, *text);
}

std::string MonstersStateModel::ToJsonText() const {
    Engine::Json entries = Engine::Json::array();
    for (const auto& entry : _progressData) entries.push_back(Engine::ToJson(*entry));
    Engine::Json root = Engine::Json::object();
    root["_progressData"] = std::move(entries);
    // An indent of -1 gives compact text, and the replace handler substitutes invalid UTF-8 where
    // the default one would throw.
    return root.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

void MonstersStateModel::SaveState() const { StorageUtil::SaveText(ToJsonText(), MonstersStateKey); }

} // namespace Game
