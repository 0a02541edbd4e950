#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/data/ArenaTransformData.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/state/MonsterData.h"
#include "game/shell/state/PlayerStateData.h"

#include <set>
#include <vector>

namespace Game {

// The player profile plus the state of the level being played. One instance is bound under both
// GameModel and PlayerStateData, so every part of the game shares it. The run fields are written
// by the controllers named beside them and reset by them at each load or restart.
class GameModel : public PlayerStateData {
public:
    GameModel() = default;

    // Level controller, from the level data; kept within 2..3.
    int MaxSquadSize() const { return _maxSquadSize; }
    void SetMaxSquadSize(int value);

    // Developer panel: the special monster mode, and how the bad team attacks.
    bool IsVexlingsMode = false;
    bool IsAggressiveEnemies = false;
    // Run counters of the pickups.
    int EggsCounter = 0;
    int EnergyCounter = 0;
    int GemsCounter = 0;
    int KeysCounter = 0;
    // Monsters that joined the squad in this run, and the highest squad slot used.
    int MonstersCounter = 0;
    int MonsterMaxIndex = 0;
    // The power bar, 0..1.
    float Power = 0.0f;
    // The arenas of the level in road order, the next battle arena first (main-arena controller).
    std::vector<ArenaTransformData> ActiveArenasData;
    // The monsters of the level (monsters controller).
    std::vector<MonsterDataPtr> BadMonsters;
    std::vector<MonsterDataPtr> BattleBadMonsters;
    std::vector<MonsterDataPtr> GoodMonsters;
    std::vector<MonsterDataPtr> SquadMonsters;
    std::set<MonsterType> SquadHashSet;
    // The hero (hero controller).
    Game::HeroState HeroState = Game::HeroState::Idle;
    Engine::Vector3 HeroPosition{0.0f};
    Engine::Quaternion HeroRotation = Engine::IdentityRotation();
    MonsterSize CompanionSize = MonsterSize::Small;
    float HeroSpeedMultiplier = 1.0f;
    float HeroDistance = 0.0f;
    float HeroOffsetX = 0.0f;
    float HeroRotationOffset = 0.0f;
    Engine::Vector3 BossPosition{0.0f};
    // Set by the boss flight once it has moved the boss in this level; cleared with the level.
    // Until then BossPosition is stale (the last level's, or the origin) and nothing follows it.
    bool HasBossFlown = false;
    Engine::Vector3 ChestPosition{0.0f};
    Engine::Vector3 CameraPosition{0.0f};
    // 0 at load, one more per restart (level-state controller).
    int LevelAttempt = 0;
    Game::LevelType LevelType = Game::LevelType::Regular;
    // Written only by the level-state controller.
    Game::LevelState LevelState = Game::LevelState::Idle;

    // The last and the first entry of ActiveArenasData; they throw std::logic_error while it is
    // empty (it is filled at every pre-load, before anything reads them).
    const ArenaTransformData& LastArenaTransformData() const;
    const ArenaTransformData& CurrentBattleArena() const;
    bool IsOneArenaLeft() const { return ActiveArenasData.size() == 1; }
    bool IsCompanionMode() const { return LevelType == Game::LevelType::Boss || LevelType == Game::LevelType::Bonus; }
    bool IsBossLevel() const { return LevelType == Game::LevelType::Boss; }
    bool IsBonusLevel() const { return LevelType == Game::LevelType::Bonus; }
    bool IsGymLevel() const { return LevelType == Game::LevelType::Gym; }
    bool IsInterstitialsAvailable() const { return !_isNoAdsPurchased; }

    // LevelAttempt, MonstersCounter and Power back to 0, HasBossFlown off (when a level is cleared).
    void Clear();
    int GetUpgradeLevel(UpgradeType type) const { return type == UpgradeType::Power ? PowerLevel : 0; }
    // PowerLevel + 1 for Power; saves for every type.
    void Upgrade(UpgradeType type);
    // The run counters of Egg, Gem, Energy and Key; other types read 0 and are ignored.
    void SetCollectableValue(CollectableType type, int value);
    void ChangeCollectableValue(CollectableType type, int delta);
    int GetCollectableValue(CollectableType type) const;
    bool HasCollectable(CollectableType type) const { return GetCollectableValue(type) > 0; }
    // The hero or a squad monster is walking to its place at the arena.
    bool IsArenaReaching() const;
    // Some squad monster is not Large (false for an empty squad).
    bool IsSquadCanBeUpgraded() const;

private:
    int* Counter(CollectableType type);

    int _maxSquadSize = 3;
};
REFLECT_TYPE(GameModel, Game::PlayerStateData);

} // namespace Game
