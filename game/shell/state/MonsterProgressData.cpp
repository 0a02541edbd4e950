/*
 * Copies progress between entries while the target keeps its own type, so loaded values can go
 * into a table entry without changing which monster it stands for.
 */
#include "game/shell/state/MonsterProgressData.h"

namespace Game {

void MonsterProgressData::CopyFrom(const MonsterProgressData& other) {
    State = other.State;
    GoodCounter = other.GoodCounter;
    BadCounter = other.BadCounter;
    BonusCounter = other.BonusCounter;
    GymCounter = other.GymCounter;
    LastTeamLevel = other.LastTeamLevel;
    LastBossTeamLevel = other.LastBossTeamLevel;
    BossCounter = other.BossCounter;
    UnlockProgress = other.UnlockProgress;
    IsOffered = other.IsOffered;
}

} // namespace Game
