/*
 * Keeps the roster's ownership states and the active index in memory and converts them to and from
 * the stored JSON document. Loading accepts two layouts and repairs what it can entry by entry,
 * and a document with damaged parts is also kept as a copy. Among the mutators only
 * SetActiveSkinIndex signals listeners and saves; after the others the caller has to call
 * SaveState for the change to be stored.
 */
#include "game/features/characters/CharactersModel.h"

#include "engine/core/Log.h"
#include "engine/json/JsonFieldReader.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/StorageUtil.h"

#include <algorithm>
#include <optional>

namespace Game {

namespace {

// Gives a value only for a JSON integer that fits int32_t: 3 passes, while 3.0, "3" and 3000000000
// give nullopt. The check is made in 64 bits, before the narrowing cast could change the number.
std::optional<int32_t> WholeNumber(const Engine::Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t number = value.get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(number);
}

void Warn(const std::string& field, const std::string& message) {
    Engine::Log::Warning("Can't load " + field + " of \"" + CharactersModel::StateKey + "\": " + message + "; it is skipped");
}

} // namespace

// A roster of three starts as Applied, Locked, Locked. Null settings or a total of 0 leave it
// empty.
CharactersModel::CharactersModel(std::shared_ptr<CharactersSettings> settings) : _settings(std::move(settings)) {
    const int total = _settings ? _settings->TotalSkins() : 0;
    for (int i = 0; i < total; ++i)
        _skins.push_back(CharacterSkinModel{i, 0, i == 0 ? CharacterSkinState::Applied : CharacterSkinState::Locked});
}

void CharactersModel::LoadState() {
    std::optional<std::string> text = StorageUtil::ReadText(StateKey);
    if (!text) return;
    Engine::Json root;
    try {
        root = Engine::ParseJson(*text, StateKey);
        // A document that parses but is not an object is thrown into the same handler as a syntax
        // error. Both return before any member is changed.
        if (!root.is_object()) throw Engine::JsonError(std::string("expected an object, got ") + Engine::JsonDetail::KindName(root));
    } catch (const std::exception& e) {
        StorageUtil::ReportLoadFailure(StateKey, *text, e.what());
        return;
    }
    bool damaged = false;
    if (auto active = root.find("ActiveSkinIndex"); active != root.end() && !active->is_null()) {
        if (auto value = WholeNumber(*active)) ActiveSkinIndex = *value;
        else {
            StorageUtil::WarnField(StateKey, "ActiveSkinIndex", "not a whole number");
            damaged = true;
        }
    }
    auto skins = root.find("_skins");
    // The newer layout. Each entry is matched by its own Index and not by its array position, so
    // roster entries the document does not mention keep their current values, and of two entries
    // with the same Index the later one is applied last.
    if (skins != root.end() && skins->is_array()) {
        for (size_t i = 0; i < skins->size(); ++i) {
            const Engine::Json& item = (*skins)[i];
            const std::string field = "_skins[" + std::to_string(i) + "]";
            auto index = item.is_object() && item.contains("Index") ? WholeNumber(item["Index"]) : std::nullopt;
            if (!index) {
                Warn(field, "it is not an object with a whole-number Index");
                damaged = true;
                continue;
            }
            // An index beyond the roster is skipped without marking the document as damaged.
            if (!Inside(*index)) {
                Warn(field, "the roster has no character " + std::to_string(*index));
                continue;
            }
            CharacterSkinModel& live = _skins[static_cast<size_t>(*index)];
            // Reading into a copy of the live entry means a field the reader leaves untouched
            // keeps its current value, and the checks below run before the roster is changed.
            CharacterSkinModel stored = live;
            std::vector<Engine::JsonFieldIssue> issues;
            Engine::ReadJsonFieldByField(item, stored, issues);
            for (const Engine::JsonFieldIssue& issue : issues) StorageUtil::WarnField(StateKey, field + "." + issue.Field, issue.Message);
            damaged |= !issues.empty();
            if (!IsDefined(stored.State)) {
                StorageUtil::WarnField(StateKey, field + ".State", "state " + std::to_string(static_cast<int>(stored.State)) + " names no member");
                stored.State = live.State;
                damaged = true;
            }
            // A stored counter of -3 becomes 0.
            stored.AdsCounter = std::max(0, stored.AdsCounter);
            // CopyFrom leaves Index alone, so an entry's Index keeps matching its position.
            live.CopyFrom(stored);
        }
    } else if (skins != root.end() && !skins->is_null()) {
        Warn("_skins", std::string("expected an array, got ") + Engine::JsonDetail::KindName(*skins));
        damaged = true;
    } else {
        // The older form: states by roster position.
        std::vector<CharacterSkinState> states;
        // Reached when _skins is absent or null. With four roster entries, stored states 0, 7, 2
        // are read as Unlocked, Locked, Applied, and the fourth, having no value, becomes Locked.
        // This layout has no ad counters, so they restart at 0.
        auto older = root.find("_skinStates");
        if (older != root.end() && older->is_array()) {
            for (const Engine::Json& value : *older) {
                auto number = WholeNumber(value);
                const auto state = static_cast<CharacterSkinState>(number.value_or(-1));
                if (!number || !IsDefined(state)) {
                    Warn("_skinStates", "an entry names no state; it is read as Locked");
                    damaged = true;
                    states.push_back(CharacterSkinState::Locked);
                } else states.push_back(state);
            }
        }
        for (size_t k = 0; k < _skins.size(); ++k)
            _skins[k] = CharacterSkinModel{static_cast<int32_t>(k), 0, k < states.size() ? states[k] : CharacterSkinState::Locked};
    }
    // The text as it was read is passed on, because the next SaveState writes to the same key.
    if (damaged) StorageUtil::KeepDamagedCopy(StateKey, *text);
}

// Writes both layouts' keys, but LoadState ignores _skinStates once _skins is an array. The dump
// is compact, and the replace handler substitutes invalid UTF-8 instead of throwing.
std::string CharactersModel::ToJsonText() const {
    Engine::Json root = Engine::Json::object();
    Engine::Json states = Engine::Json::array();
    for (CharacterSkinState state : _skinStates) states.push_back(static_cast<int>(state));
    root["_skinStates"] = std::move(states);
    Engine::Json skins = Engine::Json::array();
    for (const CharacterSkinModel& skin : _skins) skins.push_back(Engine::ToJson(skin));
    root["_skins"] = std::move(skins);
    root["ActiveSkinIndex"] = ActiveSkinIndex;
    return root.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

void CharactersModel::SaveState() const {
    if (App::IsProgressAvailable()) StorageUtil::SaveText(ToJsonText(), StateKey);
}

// Changes one entry only: a previously Applied entry keeps its state, which is why
// SetActiveSkinIndex demotes it first.
void CharactersModel::SetSkinState(int index, CharacterSkinState state) {
    if (!Inside(index)) return;
    _skins[static_cast<size_t>(index)].State = state;
    if (state == CharacterSkinState::Applied) ActiveSkinIndex = index;
}

// Going from 0 to 3 makes entry 0 Unlocked and entry 3 Applied. The demotion comes first because
// it needs the old ActiveSkinIndex, and this order also leaves an entry chosen again as Applied.
// Listeners run after the states are updated and before the save.
void CharactersModel::SetActiveSkinIndex(int value) {
    SetSkinState(ActiveSkinIndex, CharacterSkinState::Unlocked);
    SetSkinState(value, CharacterSkinState::Applied);
    ActiveSkinIndex = value;
    SkinChanged.Invoke();
    SaveState();
}

bool CharactersModel::IsSkinUnlocked(int index) const { return Inside(index) && _skins[static_cast<size_t>(index)].IsOwned(); }

// The index is clamped, so with 10 entries 12 counts for entry 9. An empty roster returns 0, which
// also spares the clamp an upper bound of -1.
int CharactersModel::IncreaseAdsCounter(int index) {
    if (_skins.empty()) return 0;
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(_skins.size()) - 1));
    return ++_skins[at].AdsCounter;
}

void CharactersModel::UnlockAllSkins() {
    for (CharacterSkinModel& skin : _skins)
        if (skin.State != CharacterSkinState::Applied) skin.State = CharacterSkinState::Unlocked;
}

// Takes ownership back from Unlocked entries but leaves their ad counters as they were.
void CharactersModel::LockNotAppliedSkins() {
    for (CharacterSkinModel& skin : _skins)
        if (skin.State != CharacterSkinState::Applied) skin.State = CharacterSkinState::Locked;
}

} // namespace Game
