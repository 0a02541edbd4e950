/*
 * Answers questions about the running level from the model's public fields, which other code fills
 * in directly. The collectable methods share one lookup, Counter, while the arena and squad
 * queries read their lists afresh on each call, so there is no cached result to keep in step.
 */
#include "game/shell/state/GameModel.h"

#include <algorithm>
#include <stdexcept>

namespace Game {

// Out-of-range values are pulled in, not refused: 1 becomes 2 and 5 becomes 3.
void GameModel::SetMaxSquadSize(int value) { _maxSquadSize = std::clamp(value, 2, 3); }

const ArenaTransformData& GameModel::LastArenaTransformData() const {
    if (ActiveArenasData.empty()) throw std::logic_error("GameModel: no active arenas yet");
    // The reference points into the vector, so do not keep it across a change of ActiveArenasData.
    return ActiveArenasData.back();
}

const ArenaTransformData& GameModel::CurrentBattleArena() const {
    if (ActiveArenasData.empty()) throw std::logic_error("GameModel: no active arenas yet");
    return ActiveArenasData.front();
}

// Resets just these four; the pickup counters, arenas and monster lists keep their values.
void GameModel::Clear() {
    LevelAttempt = 0;
    MonstersCounter = 0;
    Power = 0.0f;
    HasBossFlown = false;
}

void GameModel::Upgrade(UpgradeType type) {
    // Raised before the save, so the new level is in place when the state is stored.
    if (type == UpgradeType::Power) ++PowerLevel;
    SavePlayerState();
}

// The one place that ties a type to its field. Null means the type has no run counter, so callers
// test the result; a new counted type needs a case here.
int* GameModel::Counter(CollectableType type) {
    switch (type) {
    case CollectableType::Egg: return &EggsCounter;
    case CollectableType::Gem: return &GemsCounter;
    case CollectableType::Energy: return &EnergyCounter;
    case CollectableType::Key: return &KeysCounter;
    default: return nullptr;
    }
}

void GameModel::SetCollectableValue(CollectableType type, int value) {
    if (int* counter = Counter(type)) *counter = value;
}

void GameModel::ChangeCollectableValue(CollectableType type, int delta) {
    // A negative delta spends, and the result is not clamped: 2 with -3 leaves -1, which
    // HasCollectable reads as none.
    if (int* counter = Counter(type)) *counter += delta;
}

int GameModel::GetCollectableValue(CollectableType type) const {
    // The cast lets this const read share the lookup; nothing is written through the pointer.
    int* counter = const_cast<GameModel*>(this)->Counter(type);
    return counter ? *counter : 0;
}

bool GameModel::IsArenaReaching() const {
    if (HeroState == Game::HeroState::ArenaReaching) return true;
    // Empty entries in the squad list are skipped, so they neither crash the check nor count as
    // walking.
    return std::any_of(SquadMonsters.begin(), SquadMonsters.end(), [](const MonsterDataPtr& monster) {
        return monster && monster->State() == MonsterState::ArenaReaching;
    });
}

bool GameModel::IsSquadCanBeUpgraded() const {
    // One monster below Large is enough, and an empty entry does not count as one.
    return std::any_of(SquadMonsters.begin(), SquadMonsters.end(),
                       [](const MonsterDataPtr& monster) { return monster && monster->Size() != MonsterSize::Large; });
}

} // namespace Game
