#include "game/shell/state/MonstersStateModel.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/shell/state/StorageUtil.h"

#include <cmath>
#include <stdexcept>

namespace Game {

namespace {

void EntryWarning(size_t index, const std::string& message) {
    Engine::Log::Warning(std::string("Can't load entry ") + std::to_string(index) + " of \"" +
                         MonstersStateModel::MonstersStateKey + "\": " + message + "; the entry is skipped");
}

// Raises a stored counter below zero to zero; true when it did.
bool RaiseToZero(int& value) {
    if (value >= 0) return false;
    value = 0;
    return true;
}

} // namespace

void MonstersStateModel::Initialize(std::span<const MonsterType> types, int freeAmount) {
    std::vector<std::shared_ptr<MonsterProgressData>> entries;
    std::map<MonsterType, std::shared_ptr<MonsterProgressData>> byType;
    for (size_t i = 0; i < types.size(); ++i) {
        auto entry = std::make_shared<MonsterProgressData>(types[i]);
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
        if (!root.is_object()) throw Engine::JsonError(std::string("expected an object, got ") + Engine::JsonDetail::KindName(root));
    } catch (const std::exception& e) {
        StorageUtil::ReportLoadFailure(MonstersStateKey, *text, e.what());
        return;
    }
    auto found = root.find("_progressData");
    if (found == root.end() || found->is_null()) return;
    if (!found->is_array()) {
        StorageUtil::ReportLoadFailure(MonstersStateKey, *text,
                                       std::string("._progressData: expected an array, got ") +
                                           Engine::JsonDetail::KindName(*found));
        return;
    }
    bool skipped = false;
    size_t index = 0;
    for (const Engine::Json& item : *found) {
        const size_t at = index++;
        if (!item.is_object()) {
            EntryWarning(at, std::string("expected an object, got ") + Engine::JsonDetail::KindName(item));
            skipped = true;
            continue;
        }
        MonsterProgressData stored;
        try {
            Engine::FromJson(item, stored);
        } catch (const std::exception& e) {
            EntryWarning(at, e.what());
            skipped = true;
            continue;
        }
        if (!IsDefined(stored.Type()) || !IsDefined(stored.State)) {
            EntryWarning(at, "type " + ToString(stored.Type()) + " or state " + ToString(stored.State) +
                                 " names no member");
            skipped = true;
            continue;
        }
        auto live = _byType.find(stored.Type());
        if (live == _byType.end()) continue; // no longer in the unlock order
        bool clamped = false;
        for (int* counter : {&stored.GoodCounter, &stored.BadCounter, &stored.BonusCounter, &stored.GymCounter,
                             &stored.LastTeamLevel, &stored.LastBossTeamLevel, &stored.BossCounter})
            clamped |= RaiseToZero(*counter);
        if (!std::isfinite(stored.UnlockProgress) || stored.UnlockProgress < 0.0f) {
            stored.UnlockProgress = 0.0f;
            clamped = true;
        }
        if (clamped)
            Engine::Log::Warning("Stored \"" + std::string(MonstersStateKey) + "\" entry " + std::to_string(at) + " (" +
                                 ToString(stored.Type()) + ") had values below zero; they are loaded as 0");
        live->second->CopyFrom(stored);
    }
    if (skipped) StorageUtil::KeepDamagedCopy(MonstersStateKey, *text);
}

std::string MonstersStateModel::ToJsonText() const {
    Engine::Json entries = Engine::Json::array();
    for (const auto& entry : _progressData) entries.push_back(Engine::ToJson(*entry));
    Engine::Json root = Engine::Json::object();
    root["_progressData"] = std::move(entries);
    return root.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

void MonstersStateModel::SaveState() const { StorageUtil::SaveText(ToJsonText(), MonstersStateKey); }

} // namespace Game
