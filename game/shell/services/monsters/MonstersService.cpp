/*
 * Picks the monsters for a level's gates, enemy team, boss and companion, and changes their unlock
 * state, all on one table of progress entries kept by the shared state model. The constructor
 * chooses the unlock queue and sets the model up with it before saved progress is read. Most picks
 * sort the candidates by usage counters and then raise those counters, so asking is not free of
 * effects: a second call counts again and may answer differently. Changes are made on the live
 * entries and reach storage through SaveMonstersState, which some methods call themselves and
 * others leave to a later call.
 */
#include "game/shell/services/monsters/MonstersService.h"

#include "engine/core/Log.h"
#include "engine/random/SeededRandom.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/extensions/RandomExtensions.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/PlayerStateData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Game {

namespace {

constexpr const char* LogPrefix = "[MonstersService] ";

// The remainder in 0..count-1, also for negative values (count > 0).
int64_t Wrap(int64_t value, int64_t count) { return ((value % count) + count) % count; }

bool Contains(std::span<const MonsterType> types, MonsterType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A fresh install (no profile yet) and a player already marked start on the current queue; an
// install from before the mark existed keeps the legacy one.
std::vector<MonsterType> ChooseUnlockQueue(const MonstersServiceSettings& settings) {
    const bool freshInstall = !Engine::PlayerPrefs::HasKey(PlayerStateData::PlayerStateKey);
    if (freshInstall || Engine::PlayerPrefs::HasKey(MonstersService::NewMonstersQueueKey)) {
        // Flushed with the next save of anything: a profile cannot be written before it.
        Engine::PlayerPrefs::SetInt(MonstersService::NewMonstersQueueKey, 1);
        return settings.UnlockQueue;
    }
    // An empty queue would leave the service without monsters. The mark is not set on this path,
    // so the same choice is made again at the next start.
    if (settings.UnlockQueueLegacy.empty()) {
        Engine::Log::Warning(std::string(LogPrefix) + "UnlockQueueLegacy is empty: an old profile plays the current queue");
        return settings.UnlockQueue;
    }
    return settings.UnlockQueueLegacy;
}

// The map stores pointers to elements of the settings list, which is why the list comes in by
// non-const reference. The list must not be resized while the service is in use, or the pointers
// dangle.
void FillSprites(std::vector<MonsterSpriteData>& sprites, std::map<MonsterType, SpriteReference*>& byType,
                 const char* name) {
    for (MonsterSpriteData& sprite : sprites) {
        if (sprite.Type == MonsterType::Unknown) continue;
        // emplace leaves an existing entry as it is, so with duplicates the first one stays.
        if (!byType.emplace(sprite.Type, &sprite.LoadableSprite).second) {
            Engine::Log::Warning(std::string(LogPrefix) + name + " lists " + ToString(sprite.Type) +
                                 " twice; the first entry is used");
        }
    }
}

} // namespace

MonstersService::MonstersService(std::shared_ptr<MonstersServiceSettings> settings, std::shared_ptr<GameModel> gameModel,
                                 std::shared_ptr<MonstersStateModel> model, std::shared_ptr<ILevelsService> levelsService,
                                 std::shared_ptr<GymLevelSettings> gymLevelSettings)
    : _settings(std::move(settings)),
      _gameModel(std::move(gameModel)),
      _model(std::move(model)),
      _levelsService(std::move(levelsService)),
      _gymLevelSettings(std::move(gymLevelSettings)) {
    // The members are tested because the parameters have already been moved from. The test must
    // stay ahead of the lines below, which dereference them.
    if (!_settings || !_gameModel || !_model || !_levelsService || !_gymLevelSettings)
        throw std::invalid_argument("MonstersService needs its settings, the models and the levels service");
    // Chosen before the model is touched: the choice depends on whether a profile exists, and one
    // written earlier would make a new player look like an old one.
    _unlockQueue = ChooseUnlockQueue(*_settings);
    FillSprites(_settings->SmallSpritesData, _smallSprites, "SmallSpritesData");
    FillSprites(_settings->PreviewSpritesData, _largeSprites, "PreviewSpritesData");
    _model->Initialize(_unlockQueue, _settings->FreeAmount);
    // Comes after Initialize, so that saved progress is read into a model that already has its
    // queue and free amount.
    if (App::IsProgressAvailable()) _model->LoadState();
}

// --- The monsters of a level ---

std::vector<MonsterType> MonstersService::GetGoodMonsters(std::span<const MonsterIndex> indices, int levelNumber,
                                                          std::span<const MonsterType> excludeMonsters) {
    // The mode is tested before the level type and so wins over Creative; GetBadMonsters uses the
    // same order. The fixed lists raise no counters and save nothing.
    if (_gameModel->IsVexlingsMode) return FixedGoodMonsters(indices, _settings->GoodVexlings, "GoodVexlings", levelNumber);
    if (_gameModel->LevelType == LevelType::Creative)
        return FixedGoodMonsters(indices, _settings->CreativeMonsters, "CreativeMonsters", levelNumber);

    std::vector<MonsterType> result(indices.size(), MonsterType::Unknown);
    const std::vector<MonsterType> owned = TypesInState(MonsterProgressState::Owned, true);
    // Leaving here also keeps n above zero for the Wrap below, which would otherwise divide by
    // zero.
    if (owned.empty()) {
        if (!indices.empty()) Warn(Shortage::NothingOwned, levelNumber, "no monster is owned: the monster gates stay empty");
        return result;
    }
    // Used in the last two levels or standing in the enemy team: pushed back; not used for a long
    // time: brought forward.
    const auto n = static_cast<int64_t>(owned.size());
    // Low keys come first. With 4 owned monsters and a counter of 3, one in the enemy team gets 3
    // + 4 = 7, one used in the previous level 3 + 2 = 5, and one last used five levels ago 3 - 5 =
    // -2. Excluded monsters are only moved back, so they can still be picked when few are owned.
    const std::vector<MonsterType> sorted = SortedTypes(owned, [&](const MonsterProgressData& entry) -> int64_t {
        const int64_t good = entry.GoodCounter;
        if (Contains(excludeMonsters, entry.Type())) return good + n;
        const int64_t since = static_cast<int64_t>(levelNumber) - entry.LastTeamLevel;
        // A second call for the same level gives 0 here, so the key is then the plain counter.
        if (since == 1 || since == 2) return good + n / 2;
        return good - since;
    });
    int largest = -1;
    for (size_t i = 0; i < indices.size(); ++i) {
        const auto index = static_cast<int64_t>(indices[i]);
        if (index >= n || index < 0) largest = std::max(largest, static_cast<int>(index));
        // The gate index is a rank in the sorted list, not a monster: with 4 owned, index 5 takes
        // rank 1. Equal indices therefore give equal monsters.
        result[i] = sorted[static_cast<size_t>(Wrap(index, n))];
    }
    if (largest >= 0) {
        Warn(Shortage::GatePicks, levelNumber,
             std::to_string(n) + " owned monsters for gate index " + ToString(static_cast<MonsterIndex>(largest)) +
                 ": the gate picks wrap around them");
    }
    // Several gates may show the same monster; it counts as one use per call, however many gates
    // it fills.
    std::vector<MonsterType> counted;
    for (MonsterType type : result) {
        if (Contains(counted, type)) continue;
        counted.push_back(type);
        // There is no null check because the types came from the progress table. This relies on
        // the model's map by type holding the same entries.
        MonsterProgressData* entry = Entry(type);
        entry->LastTeamLevel = levelNumber;
        ++entry->GoodCounter;
    }
    SaveMonstersState();
    return result;
}

// The gate index selects straight from the list in its authored order, without sorting by use. In
// a list of 3, index 4 wraps to entry 1.
std::vector<MonsterType> MonstersService::FixedGoodMonsters(std::span<const MonsterIndex> indices,
                                                            const std::vector<MonsterType>& list, const char* name,
                                                            int levelNumber) {
    std::vector<MonsterType> result(indices.size(), MonsterType::Unknown);
    if (list.empty()) {
        if (!indices.empty()) Warn(Shortage::GatePicks, levelNumber, std::string(name) + " is empty: the monster gates stay empty");
        return result;
    }
    const auto n = static_cast<int64_t>(list.size());
    for (size_t i = 0; i < indices.size(); ++i) result[i] = list[static_cast<size_t>(Wrap(static_cast<int64_t>(indices[i]), n))];
    return result;
}

// Boss, gym and regular teams raise counters on the way but do not save them; that is left to a
// later SaveMonstersState.
BadMonstersTeamData MonstersService::GetBadMonsters(int levelNumber) {
    if (_gameModel->IsVexlingsMode) return _settings->VexlingsBadTeam;
    switch (_gameModel->LevelType) {
    case LevelType::Creative: return _settings->CreativeBadTeam;
    case LevelType::Boss: {
        const MonsterType boss = BossMonster(levelNumber);
        // The boss stands alone: Unknown marks the other two places as empty.
        return {{boss, MonsterSize::Large}, {MonsterType::Unknown, MonsterSize::Large}, {MonsterType::Unknown, MonsterSize::Large}};
    }
    case LevelType::Gym: return GetGymTeam(levelNumber);
    default: return GetRegularTeam(levelNumber);
    }
}

// Builds the team in steps that depend on their order: the least used monsters fill the places,
// the next locked monster may replace one of them, the sizes grow towards a target, and the final
// line-up is counted.
BadMonstersTeamData MonstersService::GetRegularTeam(int levelNumber) {
    std::array<MonsterType, 3> types{MonsterType::Unknown, MonsterType::Unknown, MonsterType::Unknown};
    std::array<MonsterSize, 3> sizes{MonsterSize::Small, MonsterSize::Small, MonsterSize::Small};
    if (!HasOwnedMonster()) {
        Warn(Shortage::NothingOwned, levelNumber, "no monster is owned: the enemy team stays empty");
        return BadMonstersTeamData(types, sizes);
    }
    // Seeded with the level number, so a level number always draws the same numbers; the draws
    // are taken in this order.
    Engine::SeededRandom random(static_cast<int>(static_cast<int64_t>(levelNumber) + 1));

    // The monsters that are not locked; one that was in an enemy team within the last three levels
    // goes to the back.
    const std::vector<MonsterType> sorted =
        SortedTypes(TypesInState(MonsterProgressState::Locked, false), [&](const MonsterProgressData& entry) -> int64_t {
            // At level 10, a monster last seen at level 7 gives 3 and goes to the back, while one
            // from level 6 gives 4 and is ranked by its counter. Those at the back share one key,
            // so they keep their table order and still fill places if nothing else is left.
            if (static_cast<int64_t>(levelNumber) - entry.LastBossTeamLevel < 4) return std::numeric_limits<int>::max();
            return entry.BadCounter;
        });
    for (size_t k = 0; k < types.size() && k < sorted.size(); ++k) types[k] = sorted[k];
    if (sorted.size() < types.size()) {
        Warn(Shortage::RegularTeam, levelNumber,
             std::to_string(sorted.size()) + " monsters are not locked: the enemy team has empty places");
    }
    // The key monster cannot fill this place again: at level 0 the first-cycle branch below picks
    // place 0 or 1.
    if (levelNumber == 0) types[2] = MonsterType::Unknown; // the first team leaves a place empty

    // The key monster: the next one to unlock joins on odd cycle positions and in the first cycle.
    const int cycle = std::max(1, _settings->RegularLevelsCycle);
    // Wrap is needed because the index can be -1 when no regular level has come yet. With a cycle
    // of 4, index 5 gives position 1, which is odd, so a locked monster joins.
    const auto position = static_cast<int>(Wrap(_levelsService->GetLevelIndex(levelNumber, LevelType::Regular), cycle));
    int keyPlace = -1;
    if (position % 2 == 1 || levelNumber < cycle) {
        const MonsterType locked = GetNextLockedMonster();
        if (locked != MonsterType::Unknown) {
            if (levelNumber < cycle) {
                // In the first cycle the place follows from the position and no random number is
                // drawn. Adding a draw here would shift the later draws and change the teams of
                // these levels.
                keyPlace = position & 1;
                sizes[static_cast<size_t>(keyPlace)] = keyPlace == 0 ? MonsterSize::Small : MonsterSize::Medium;
            } else {
                // The clamp keeps the draw within the three places, as it is used as an array
                // index.
                keyPlace = std::clamp(Corvane::Extensions::RandomExtensions::NextInt(random, 0, 2), 0, 2);
                sizes[static_cast<size_t>(keyPlace)] = MonsterSize::Medium;
            }
            // Replaces the monster sorted into this place. It cannot repeat another member,
            // because the others were taken from the monsters that are not locked.
            types[static_cast<size_t>(keyPlace)] = locked;
        }
    }

    // Growth towards the level's strength: Small places other than the key place become Medium,
    // so the team never holds a Large monster and its strength stays at most 6.
    const int target = _settings->GetBossTeamLevelRange(levelNumber).GetRandomValue(random);
    // Drawn after the target; swapping the two draws would give levels different teams.
    const int start = std::clamp(Corvane::Extensions::RandomExtensions::NextInt(random, 0, 2), 0, 2);
    // The step limit ends the loop when the target is out of reach. For Small, Medium, Small with
    // the key at place 1, target 5 and start 1, step 0 skips the key place, step 1 makes place 2
    // Medium, and the sum of 5 ends it.
    for (int step = 0; step < 10 && Sum(sizes) < target; ++step) {
        const int place = (start + step) % 3;
        if (place != keyPlace && sizes[static_cast<size_t>(place)] == MonsterSize::Small)
            sizes[static_cast<size_t>(place)] = MonsterSize::Medium;
    }

    // Counting waits until the team is final, so a monster replaced by the key monster, or removed
    // at level 0, is not marked as used.
    for (MonsterType type : types) {
        if (MonsterProgressData* entry = type == MonsterType::Unknown ? nullptr : Entry(type)) {
            entry->LastBossTeamLevel = levelNumber;
            ++entry->BadCounter;
        }
    }
    return BadMonstersTeamData(types, sizes);
}

// Takes the team from the first source that applies: the authored preset for this gym index, then
// the unlock queue around the next locked monster, then the monsters least used in gyms. The sizes
// are the same for all three.
BadMonstersTeamData MonstersService::GetGymTeam(int levelNumber) {
    std::array<MonsterType, 3> types{MonsterType::Unknown, MonsterType::Unknown, MonsterType::Unknown};
    const std::array<MonsterSize, 3> sizes{MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large};
    const int gymIndex = _levelsService->GetLevelIndex(levelNumber, LevelType::Gym);
    const auto& presets = _gymLevelSettings->LevelPresets;
    // A preset is used even when no monster is owned, since the ownership test comes after it.
    if (gymIndex >= 0 && static_cast<size_t>(gymIndex) < presets.size()) {
        const std::vector<MonsterType>& preset = presets[static_cast<size_t>(gymIndex)].MonsterTypes;
        for (size_t k = 0; k < types.size() && k < preset.size(); ++k) types[k] = preset[k];
        if (preset.size() < types.size()) {
            Warn(Shortage::GymTeam, levelNumber,
                 "gym preset " + std::to_string(gymIndex) + " names " + std::to_string(preset.size()) +
                     " monsters: the gym team has empty places");
        }
    } else if (!HasOwnedMonster()) {
        Warn(Shortage::NothingOwned, levelNumber, "no monster is owned: the gym team stays empty");
        return BadMonstersTeamData(types, sizes);
    } else if (const MonsterType locked = GetNextLockedMonster(); locked != MonsterType::Unknown) {
        // The next monster to unlock and the two before it in the queue.
        const auto count = static_cast<int64_t>(_unlockQueue.size());
        // With 10 monsters in the queue, a locked one at index 5 gives places 3, 4 and 5, so it
        // stands last, in the Large place. At index 0 the places wrap to 8, 9 and 0.
        const int64_t at = GetUnlockIndex(locked);
        for (size_t k = 0; k < types.size(); ++k)
            types[k] = _unlockQueue[static_cast<size_t>(Wrap(at - 2 + static_cast<int64_t>(k), count))];
    } else {
        std::vector<MonsterType> all;
        for (const auto& entry : GetProgressData()) all.push_back(entry->Type());
        const std::vector<MonsterType> sorted =
            SortedTypes(all, [](const MonsterProgressData& entry) -> int64_t { return entry.GymCounter; });
        for (size_t k = 0; k < types.size() && k < sorted.size(); ++k) types[k] = sorted[k];
        if (sorted.size() < types.size()) {
            Warn(Shortage::GymTeam, levelNumber,
                 std::to_string(sorted.size()) + " monsters in the collection: the gym team has empty places");
        }
    }
    // A preset or a queue shorter than three can name a monster twice; it is counted once.
    std::vector<MonsterType> counted;
    for (MonsterType type : types) {
        if (type == MonsterType::Unknown || Contains(counted, type)) continue;
        counted.push_back(type);
        // A preset may name a monster that has no progress entry, so null has to be allowed for
        // here.
        if (MonsterProgressData* entry = Entry(type)) ++entry->GymCounter;
    }
    return BadMonstersTeamData(types, sizes);
}

// Returns the owned monster of the companions queue with the fewest bonus uses, ties going to the
// one listed first. The choice is counted and saved at once, so callers should keep the result and
// not ask again for the same companion.
MonsterType MonstersService::GetCompanionMonster() {
    if (_gameModel->IsVexlingsMode) return MonsterType::Shellgun;
    const int levelNumber = _gameModel->LevelNumber();
    std::vector<MonsterType> companions;
    for (MonsterType type : _settings->CompanionsQueue)
        if (IsMonsterOwned(type) && !Contains(companions, type)) companions.push_back(type);
    const std::vector<MonsterType> sorted =
        SortedTypes(companions, [](const MonsterProgressData& entry) -> int64_t { return entry.BonusCounter; });
    MonsterType companion = sorted.empty() ? MonsterType::Unknown : sorted.front();
    if (companion == MonsterType::Unknown) {
        const std::vector<MonsterType> owned = TypesInState(MonsterProgressState::Owned, true);
        if (owned.empty()) {
            Warn(Shortage::NothingOwned, levelNumber, "no monster is owned: there is no companion");
            return MonsterType::Unknown;
        }
        // The fallback takes the first owned monster in table order and ignores its bonus counter.
        companion = owned.front();
        Warn(Shortage::Companion, levelNumber,
             "no monster of the companions queue is owned: the companion is " + ToString(companion));
    }
    // The entry exists: both ways of choosing accept only monsters that are Owned in the progress
    // data.
    ++Entry(companion)->BonusCounter;
    SaveMonstersState();
    return companion;
}

MonsterType MonstersService::GetBossMonster() { return BossMonster(_gameModel->LevelNumber()); }

// The next locked monster is the boss, so the same one returns until its state changes. Once
// nothing is locked, the monster with the fewest boss uses is taken. The two fixed answers at the
// top need no owned monster and raise no counter.
MonsterType MonstersService::BossMonster(int levelNumber) {
    if (levelNumber == 3) return MonsterType::BigYellow;
    if (_gameModel->IsVexlingsMode) return MonsterType::Brookbill;
    if (!HasOwnedMonster()) {
        Warn(Shortage::NothingOwned, levelNumber, "no monster is owned: there is no boss");
        return MonsterType::Unknown;
    }
    MonsterType boss = GetNextLockedMonster();
    if (boss == MonsterType::Unknown) {
        std::vector<MonsterType> all;
        for (const auto& entry : GetProgressData()) all.push_back(entry->Type());
        const std::vector<MonsterType> sorted =
            SortedTypes(all, [](const MonsterProgressData& entry) -> int64_t { return entry.BossCounter; });
        boss = sorted.front(); // an owned monster exists, so the table is not empty
    }
    ++Entry(boss)->BossCounter;
    return boss;
}

// --- Unlocking ---

Corvane::DataTypes::FloatRange MonstersService::UpdateMonsterProgress(MonsterType type) {
    // A monster outside the queue gives an empty range at 0, so the caller sees no progress.
    MonsterProgressData* entry = EntryToChange(type, "UpdateMonsterProgress");
    if (!entry) return {0.0f, 0.0f};
    const float old = entry->UnlockProgress;
    // The sum is not capped and the state stays as it is; becoming Unlocked takes a separate call
    // to UnlockMonster.
    entry->UnlockProgress = old + GetProgressStep(type);
    SaveMonstersState();
    // The range runs from the old to the new progress: 0.25 with a step of 0.5 returns 0.25 to
    // 0.75.
    return {old, entry->UnlockProgress};
}

float MonstersService::GetProgressStep(MonsterType type) const {
    const int position = GetUnlockIndex(type);
    if (position < 0) return 0.0f;
    // Each step holds from its entry's monster onwards; a step naming a monster outside the queue
    // holds nowhere.
    const auto& steps = _settings->UnlockSteps;
    // Searching from the back finds the last listed step that starts at or before this monster, so
    // the steps have to be listed in queue order. With 0.5 from position 0 and 0.25 from position
    // 4, position 3 gets 0.5 and position 6 gets 0.25.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const int from = GetUnlockIndex(step->Type);
        if (from >= 0 && from <= position) return step->Step;
    }
    return 0.0f;
}

float MonstersService::GetMonsterUnlockProgress(MonsterType type) const {
    const MonsterProgressData* entry = Entry(type);
    return entry ? entry->UnlockProgress : 0.0f;
}

// Stores the value as given, without a range check, and leaves the monster's state alone.
void MonstersService::SetMonsterUnlockProgress(MonsterType type, float progress) {
    MonsterProgressData* entry = EntryToChange(type, "SetMonsterUnlockProgress");
    if (!entry) return;
    entry->UnlockProgress = progress;
    SaveMonstersState();
}

// The first locked entry in table order. Unknown means that nothing is locked, which the boss and
// gym picks use as their sign to go by counters instead.
MonsterType MonstersService::GetNextLockedMonster() const {
    for (const auto& entry : GetProgressData())
        if (entry->State == MonsterProgressState::Locked) return entry->Type();
    return MonsterType::Unknown;
}

// The position of the first match, or -1 for a monster outside the queue. Callers must test for -1
// before using it as an index.
int MonstersService::GetUnlockIndex(MonsterType type) const {
    auto found = std::find(_unlockQueue.begin(), _unlockQueue.end(), type);
    return found == _unlockQueue.end() ? -1 : static_cast<int>(found - _unlockQueue.begin());
}

void MonstersService::UnlockMonster(MonsterType type) {
    MonsterProgressData* entry = EntryToChange(type, "UnlockMonster");
    if (!entry) return;
    entry->State = MonsterProgressState::Unlocked;
    SaveMonstersState();
}

void MonstersService::PurchaseMonster(MonsterType type) {
    MonsterProgressData* entry = EntryToChange(type, "PurchaseMonster");
    if (!entry) return;
    entry->State = MonsterProgressState::Owned;
    SaveMonstersState();
}

// Overwrites the state without comparing it with the present one, so it can also move a monster
// back, for instance from Owned to Locked.
void MonstersService::SetMonsterState(MonsterType type, MonsterProgressState state) {
    MonsterProgressData* entry = EntryToChange(type, "SetMonsterState");
    if (!entry) return;
    entry->State = state;
    SaveMonstersState();
}

// --- The collection ---

MonsterProgressState MonstersService::GetMonsterState(MonsterType type) const {
    const MonsterProgressData* entry = Entry(type);
    // A monster without an entry reads as Locked here, yet it does not appear in the lists and
    // counts, which go through the table.
    return entry ? entry->State : MonsterProgressState::Locked;
}

bool MonstersService::IsMonsterOwned(MonsterType type) const {
    return GetMonsterState(type) == MonsterProgressState::Owned;
}

// Counts the state Unlocked alone; monsters already Owned are not included.
int MonstersService::GetUnlockedMonstersCount() const {
    return static_cast<int>(TypesInState(MonsterProgressState::Unlocked, true).size());
}

int MonstersService::GetNotOwnedMonstersCount() const {
    return static_cast<int>(TypesInState(MonsterProgressState::Owned, false).size());
}

MonsterType MonstersService::GetMonsterByIndex(int index) const {
    return HasMonsterIndex(index) ? _unlockQueue[static_cast<size_t>(index)] : MonsterType::Unknown;
}

// Hands out the live entry, not a copy: a change made through it is seen by the service at once
// but is not saved by itself.
std::shared_ptr<MonsterProgressData> MonstersService::GetMonsterData(MonsterType type) const {
    auto found = _model->ProgressDataByType().find(type);
    return found == _model->ProgressDataByType().end() ? nullptr : found->second;
}

// --- Offers ---

MonsterType MonstersService::GetOfferMonster() const {
    // Sorts by the number of the state, lowest first; within one state the table order decides.
    const std::vector<MonsterType> sorted =
        SortedTypes(TypesInState(MonsterProgressState::Owned, false),
                    [](const MonsterProgressData& entry) -> int64_t { return ToInt(entry.State); });
    return sorted.empty() ? MonsterType::Unknown : sorted.front();
}

std::vector<MonsterType> MonstersService::GetMonstersForOffer() const {
    std::vector<MonsterType> types;
    for (const auto& entry : GetProgressData())
        if (entry->State == MonsterProgressState::Unlocked && !entry->IsOffered) types.push_back(entry->Type());
    return types;
}

bool MonstersService::HasMonstersForOffer(int amount) const {
    // The size is made signed before comparing; otherwise a negative amount would turn into a huge
    // unsigned number. As it stands, zero or less gives true.
    return static_cast<int64_t>(GetMonstersForOffer().size()) >= amount;
}

std::vector<MonsterType> MonstersService::GetMonstersForOffer(int amount) {
    std::vector<MonsterType> types = GetMonstersForOffer();
    // The amount is raised to at least 0 before the cast, and the smaller size wins, so resize can
    // only shorten the list. With 5 available, 3 keeps three and -1 keeps none.
    types.resize(std::min(types.size(), static_cast<size_t>(std::max(amount, 0))));
    // Marked monsters are left out by GetMonstersForOffer from now on, so the next call offers
    // others.
    for (MonsterType type : types) Entry(type)->IsOffered = true;
    SaveMonstersState();
    return types;
}

// --- Usage counters ---

void MonstersService::SetLastTeamLevel(MonsterType type, int level) {
    // This setter and the counter methods after it change the entry in memory only; the caller has
    // to finish with SaveMonstersState.
    if (MonsterProgressData* entry = EntryToChange(type, "SetLastTeamLevel")) entry->LastTeamLevel = level;
}

void MonstersService::SetLastBossTeamLevel(MonsterType type, int level) {
    if (MonsterProgressData* entry = EntryToChange(type, "SetLastBossTeamLevel")) entry->LastBossTeamLevel = level;
}

void MonstersService::IncreaseGoodCounter(MonsterType type) {
    if (MonsterProgressData* entry = EntryToChange(type, "IncreaseGoodCounter")) ++entry->GoodCounter;
}

void MonstersService::IncreaseBadCounter(MonsterType type) {
    if (MonsterProgressData* entry = EntryToChange(type, "IncreaseBadCounter")) ++entry->BadCounter;
}

void MonstersService::IncreaseBonusCounter(MonsterType type) {
    if (MonsterProgressData* entry = EntryToChange(type, "IncreaseBonusCounter")) ++entry->BonusCounter;
}

void MonstersService::IncreaseGymCounter(MonsterType type) {
    if (MonsterProgressData* entry = EntryToChange(type, "IncreaseGymCounter")) ++entry->GymCounter;
}

void MonstersService::IncreaseBossCounter(MonsterType type) {
    if (MonsterProgressData* entry = EntryToChange(type, "IncreaseBossCounter")) ++entry->BossCounter;
}

int MonstersService::GetGoodCounter(MonsterType type) const {
    const MonsterProgressData* entry = Entry(type);
    // A monster without an entry reads as 0, the same as one that was not used yet; the other
    // counter getters do likewise.
    return entry ? entry->GoodCounter : 0;
}

int MonstersService::GetBadCounter(MonsterType type) const {
    const MonsterProgressData* entry = Entry(type);
    return entry ? entry->BadCounter : 0;
}

int MonstersService::GetBonusCounter(MonsterType type) const {
    const MonsterProgressData* entry = Entry(type);
    return entry ? entry->BonusCounter : 0;
}

int MonstersService::GetGymCounter(MonsterType type) const {
    const MonsterProgressData* entry = Entry(type);
    return entry ? entry->GymCounter : 0;
}

int MonstersService::GetBossCounter(MonsterType type) const {
    const MonsterProgressData* entry = Entry(type);
    return entry ? entry->BossCounter : 0;
}

int MonstersService::GetLastTeamLevel(MonsterType type) const {
    const MonsterProgressData* entry = Entry(type);
    // The 0 for a missing entry cannot be told apart from a real use at level 0.
    return entry ? entry->LastTeamLevel : 0;
}

int MonstersService::GetLastBossTeamLevel(MonsterType type) const {
    const MonsterProgressData* entry = Entry(type);
    return entry ? entry->LastBossTeamLevel : 0;
}

// --- Sprites ---

SpriteReference* MonstersService::GetSmallLoadableSprite(MonsterType type) const {
    auto found = _smallSprites.find(type);
    return found == _smallSprites.end() ? nullptr : found->second;
}

SpriteReference* MonstersService::GetLargeLoadableSprite(MonsterType type) const {
    auto found = _largeSprites.find(type);
    return found == _largeSprites.end() ? nullptr : found->second;
}

std::shared_ptr<Engine::Sprite> MonstersService::GetSmallSprite(MonsterType type) const {
    SpriteReference* sprite = GetSmallLoadableSprite(type);
    if (!sprite) {
        Engine::Log::Warning(std::string(LogPrefix) + "No small sprite for " + ToString(type));
        return nullptr;
    }
    return sprite->GetInstance();
}

std::vector<SpriteReference*> MonstersService::GetSmallLoadableSprites() const {
    std::vector<SpriteReference*> sprites;
    // Monsters without a sprite are skipped, so positions in the result need not match positions
    // in the queue.
    for (MonsterType type : _unlockQueue)
        if (SpriteReference* sprite = GetSmallLoadableSprite(type)) sprites.push_back(sprite);
    return sprites;
}

std::vector<SpriteReference*> MonstersService::GetLargeLoadableSprites(std::span<const MonsterType> types) const {
    std::vector<SpriteReference*> sprites;
    // A type given twice puts its sprite in the result twice, which matters to callers that pair
    // loads with releases.
    for (MonsterType type : types)
        if (SpriteReference* sprite = GetLargeLoadableSprite(type)) sprites.push_back(sprite);
    return sprites;
}

void MonstersService::SaveMonstersState() const { _model->SaveState(); }

// Team strength: Small counts 1, Medium 2 and Large 3, so Small, Medium, Medium gives 5.
int MonstersService::Sum(std::span<const MonsterSize> sizes) {
    int sum = 0;
    for (MonsterSize size : sizes) sum += ToInt(size) + 1;
    return sum;
}

// --- Helpers ---

MonsterProgressData* MonstersService::Entry(MonsterType type) const {
    // The method is const, but the entry can be changed through the pointer, because the data
    // belongs to the model. The model keeps ownership.
    auto found = _model->ProgressDataByType().find(type);
    return found == _model->ProgressDataByType().end() ? nullptr : found->second.get();
}

// The lookup for methods that write: it logs the operation's name when the entry is missing, while
// plain readers use Entry and stay silent. Callers still have to test for null.
MonsterProgressData* MonstersService::EntryToChange(MonsterType type, const char* operation) const {
    MonsterProgressData* entry = Entry(type);
    if (!entry) {
        Engine::Log::Warning(std::string(LogPrefix) + operation + ": " + ToString(type) +
                             " is not in the unlock queue; nothing changes");
    }
    return entry;
}

// False for an empty table, so after a true result callers may rely on at least one entry;
// BossMonster does so when it takes the front of its sorted list.
bool MonstersService::HasOwnedMonster() const {
    const auto& table = GetProgressData();
    return std::any_of(table.begin(), table.end(),
                       [](const auto& entry) { return entry->State == MonsterProgressState::Owned; });
}

template <class Key>
std::vector<MonsterType> MonstersService::SortedTypes(const std::vector<MonsterType>& types, Key key) const {
    // Sorted by (key, position): equal keys keep the order they came in.
    std::vector<std::pair<int64_t, size_t>> keyed;
    keyed.reserve(types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        const MonsterProgressData* entry = Entry(types[i]);
        // A type without an entry gets key 0, the same as an unused counter. The position as
        // second part of the pair settles ties: keys 2, 0, 2 come out as positions 1, 0, 2.
        keyed.emplace_back(entry ? key(*entry) : 0, i);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<MonsterType> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [unused, position] : keyed) sorted.push_back(types[position]);
    return sorted;
}

// With inState false it returns the monsters in the other states: Locked with false gives both
// Unlocked and Owned ones. The result keeps the table order, on which ties in SortedTypes depend.
std::vector<MonsterType> MonstersService::TypesInState(MonsterProgressState state, bool inState) const {
    std::vector<MonsterType> types;
    for (const auto& entry : GetProgressData())
        if ((entry->State == state) == inState) types.push_back(entry->Type());
    return types;
}

void MonstersService::Warn(Shortage shortage, int levelNumber, const std::string& message) {
    // One warning per kind of shortage and level. The text is not part of the key, so a second
    // message of the same kind for that level is dropped even if it reads differently.
    if (!_warned.emplace(shortage, levelNumber).second) return;
    Engine::Log::Warning(std::string(LogPrefix) + "Level " + std::to_string(levelNumber) + ": " + message);
}

} // namespace Game
