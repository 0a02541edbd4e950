#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "framework/datatypes/FloatRange.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/data/MonsterRecords.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/settings/gameplay/GymLevelSettings.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonsterProgressData.h"
#include "game/shell/state/MonstersStateModel.h"

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// Which monsters appear in a level, and the player's monster collection.
//
// It picks the good monsters that wait in the level's monster gates, the enemy team of the arena,
// the companion of boss and bonus levels and the boss monster, advances the unlock progress of the
// next monster, and answers the collection queries of the popups, offers and meta features. Its
// state is the stored progress table (MonstersStateModel): one entry per type of the unlock queue,
// in queue order.
//
// `Unknown` in a result means "no monster": spawn nothing there. A collection too small for what is
// asked never reads out of range: gate picks wrap over the owned monsters, a regular enemy team
// short of monsters that are not Locked has empty places, the companion falls back to the first
// owned monster, and with nothing owned every pick is Unknown; each such case logs one warning per
// level number.
//
// Saving: the table is written after every change of a monster's state or unlock progress
// (purchase, unlock, SetMonsterState, SetMonsterUnlockProgress, UpdateMonsterProgress), after the
// gate picks and the companion pick, after GetMonstersForOffer(amount) and on SaveMonstersState.
// The usage counters of the enemy, gym and boss picks stay in memory until the next save.
//
// Main thread only.
class MonstersService {
public:
    // Marks that the player started on the current unlock queue (an int 1 in the preferences).
    static constexpr const char* NewMonstersQueueKey = "NewMonstersQueue";

    MonstersService(std::shared_ptr<MonstersServiceSettings> settings, std::shared_ptr<GameModel> gameModel,
                    std::shared_ptr<MonstersStateModel> model, std::shared_ptr<ILevelsService> levelsService,
                    std::shared_ptr<GymLevelSettings> gymLevelSettings);

    // --- The monsters of a level ---

    // One type per gate index (the level's monster gates in gate order); excludeMonsters are the
    // enemy team's types, pushed to the back. The picked types are counted and the table saved
    // (not in the special monster mode or on creative levels, which read fixed lists).
    std::vector<MonsterType> GetGoodMonsters(std::span<const MonsterIndex> indices, int levelNumber,
                                             std::span<const MonsterType> excludeMonsters);
    // The enemy team of the level: fixed teams in the special monster mode and on creative levels,
    // the boss team on boss levels, the gym team on gym levels, else the regular team, which is the
    // same for the same level number and table.
    BadMonstersTeamData GetBadMonsters(int levelNumber);
    // The companion of boss and bonus levels: the owned monster of the companions queue used least
    // often. Counted and saved.
    MonsterType GetCompanionMonster();
    // BigYellow on level number 3; Brookbill in the special monster mode; else the next locked
    // monster, or the one least often a boss.
    MonsterType GetBossMonster();

    // --- Unlocking ---

    // Adds the type's unlock step to its progress and saves; {old progress, new progress}.
    Corvane::DataTypes::FloatRange UpdateMonsterProgress(MonsterType type);
    // The step of the last UnlockSteps entry whose type stands at or before this type in the
    // queue; 0 when none does or the type is not in the queue.
    float GetProgressStep(MonsterType type) const;
    float GetMonsterUnlockProgress(MonsterType type) const;
    void SetMonsterUnlockProgress(MonsterType type, float progress);
    // The first Locked type in queue order; Unknown when none.
    MonsterType GetNextLockedMonster() const;
    // The position in the unlock queue; -1 when absent.
    int GetUnlockIndex(MonsterType type) const;
    void UnlockMonster(MonsterType type);
    void PurchaseMonster(MonsterType type);
    void SetMonsterState(MonsterType type, MonsterProgressState state);

    // --- The collection ---

    // Locked for a type that is not in the table.
    MonsterProgressState GetMonsterState(MonsterType type) const;
    bool IsMonsterOwned(MonsterType type) const;
    bool IsMonsterNotOwned(MonsterType type) const { return !IsMonsterOwned(type); }
    int GetUnlockedMonstersCount() const;
    int GetNotOwnedMonstersCount() const;
    int GetTotalMonstersCount() const { return static_cast<int>(_unlockQueue.size()); }
    // Queue entry i; Unknown outside the queue.
    MonsterType GetMonsterByIndex(int index) const;
    bool HasMonsterIndex(int index) const { return index >= 0 && index < GetTotalMonstersCount(); }
    const std::vector<std::shared_ptr<MonsterProgressData>>& GetProgressData() const { return _model->ProgressData(); }
    // The table entry of the type; null for a type that is not in it.
    std::shared_ptr<MonsterProgressData> GetMonsterData(MonsterType type) const;
    const std::vector<MonsterType>& GetUnlockQueue() const { return _unlockQueue; }

    // --- Offers ---

    // The first type that is not Owned after a stable sort by state (Locked, Unlocked, Hidden);
    // Unknown when every monster is owned.
    MonsterType GetOfferMonster() const;
    // The Unlocked types not yet offered, in queue order.
    std::vector<MonsterType> GetMonstersForOffer() const;
    bool HasMonstersForOffer(int amount) const;
    // The first `amount` of them (fewer when fewer exist), marked offered; saves.
    std::vector<MonsterType> GetMonstersForOffer(int amount);

    // --- Usage counters (kept in memory until the next save) ---

    void SetLastTeamLevel(MonsterType type, int level);
    void SetLastBossTeamLevel(MonsterType type, int level);
    void IncreaseGoodCounter(MonsterType type);
    void IncreaseBadCounter(MonsterType type);
    void IncreaseBonusCounter(MonsterType type);
    void IncreaseGymCounter(MonsterType type);
    void IncreaseBossCounter(MonsterType type);
    int GetGoodCounter(MonsterType type) const;
    int GetBadCounter(MonsterType type) const;
    int GetBonusCounter(MonsterType type) const;
    int GetGymCounter(MonsterType type) const;
    int GetBossCounter(MonsterType type) const;
    int GetLastTeamLevel(MonsterType type) const;
    int GetLastBossTeamLevel(MonsterType type) const;

    // --- Sprites ---

    // The small and the preview sprite references of the type; null for a type without one.
    SpriteReference* GetSmallLoadableSprite(MonsterType type) const;
    SpriteReference* GetLargeLoadableSprite(MonsterType type) const;
    // The loaded small sprite (its reference must have been loaded); null otherwise.
    std::shared_ptr<Engine::Sprite> GetSmallSprite(MonsterType type) const;
    // The small sprite reference of every queue entry that has one, in queue order.
    std::vector<SpriteReference*> GetSmallLoadableSprites() const;
    // The preview sprite reference of each given type that has one, in order.
    std::vector<SpriteReference*> GetLargeLoadableSprites(std::span<const MonsterType> types) const;

    // Writes the table ("MonstersState").
    void SaveMonstersState() const;

    // Σ (size + 1): Small counts 1, Medium 2, Large 3.
    static int Sum(std::span<const MonsterSize> sizes);

private:
    // The too-few cases, each warned once per level number.
    enum class Shortage { GatePicks, RegularTeam, Companion, GymTeam, BossPick, NothingOwned };

    MonsterProgressData* Entry(MonsterType type) const;
    // The entry of a type a caller wants to change; null with a warning naming the operation.
    MonsterProgressData* EntryToChange(MonsterType type, const char* operation) const;
    bool HasOwnedMonster() const;
    // The table's types in queue order, sorted stably by the key.
    template <class Key>
    std::vector<MonsterType> SortedTypes(const std::vector<MonsterType>& types, Key key) const;
    std::vector<MonsterType> TypesInState(MonsterProgressState state, bool inState) const;

    std::vector<MonsterType> FixedGoodMonsters(std::span<const MonsterIndex> indices,
                                               const std::vector<MonsterType>& list, const char* name, int levelNumber);
    BadMonstersTeamData GetRegularTeam(int levelNumber);
    BadMonstersTeamData GetGymTeam(int levelNumber);
    MonsterType BossMonster(int levelNumber);
    void Warn(Shortage shortage, int levelNumber, const std::string& message);

    std::shared_ptr<MonstersServiceSettings> _settings;
    std::shared_ptr<GameModel> _gameModel;
    std::shared_ptr<MonstersStateModel> _model;
    std::shared_ptr<ILevelsService> _levelsService;
    std::shared_ptr<GymLevelSettings> _gymLevelSettings;
    std::map<MonsterType, SpriteReference*> _smallSprites;
    std::map<MonsterType, SpriteReference*> _largeSprites;
    std::vector<MonsterType> _unlockQueue;
    std::set<std::pair<Shortage, int>> _warned;
};
REFLECT_TYPE(MonstersService);

} // namespace Game
