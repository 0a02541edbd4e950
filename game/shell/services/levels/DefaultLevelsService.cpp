/*
 * Works out type and index by arithmetic, from a level's place in an opening stretch up to
 * FirstGymCycleSize and then in repeating blocks of GymCycleSize. Both methods handle AbBossLevel
 * first and then split at the same boundary with the same offsets. A change to one has to be
 * matched in the other, or levels get an index that belongs to another type.
 */
#include "game/shell/services/levels/DefaultLevelsService.h"

#include "game/shell/settings/gameplay/LevelsLoopSettings.h"

namespace Game {

namespace {

// Remainder with the sign of the dividend (so level 0 gives -1 below); 0 for a zero divisor,
// which the settings check reports.
int Rem(int a, int b) { return b == 0 ? 0 : a % b; }
int Div(int a, int b) { return b == 0 ? 0 : a / b; }

} // namespace

DefaultLevelsService::DefaultLevelsService(std::shared_ptr<DefaultLevelsLoopSettings> loopSettings,
                                           std::shared_ptr<LevelsSettings> settings)
    : BaseLevelsService(std::move(settings)), _loopSettings(std::move(loopSettings)) {}

LevelType DefaultLevelsService::GetLevelType(int level) const {
    const DefaultLevelsLoopSettings& s = *_loopSettings;
    if (level == AbBossLevel) return LevelType::Boss;
    int r = 0;
    if (level <= s.FirstGymCycleSize) {
        // The + 1 allows for the fixed boss at level 2, which moves the later places of this
        // stretch one level on.
        if (level == s.FirstGymLevelIndex + 1) return LevelType::Gym;
        if (level == s.BossLevelIndex + 1) return LevelType::Boss;
        if (level == s.BonusLevelIndex + 1) return LevelType::Bonus;
        r = Rem(level - 1, s.CycleSize);
    } else {
        // With sizes 7 and 13, level 8 gives 0, level 20 gives 12 and level 21 starts the next
        // block at 0.
        const int k = Rem(level - s.FirstGymCycleSize - 1, s.GymCycleSize);
        if (k == s.SecondGymLevelIndex - s.FirstGymCycleSize) return LevelType::Gym;
        r = Rem(k, s.CycleSize);
    }
    if (r == s.BossLevelIndex) return LevelType::Boss;
    if (r == s.BonusLevelIndex) return LevelType::Bonus;
    return LevelType::Regular;
}

int DefaultLevelsService::GetLevelIndex(int level, LevelType type) const {
    const DefaultLevelsLoopSettings& s = *_loopSettings;
    if (level == AbBossLevel) return 0;
    if (level <= s.FirstGymCycleSize) {
        // The boss at level 2 takes no regular index: levels 0, 1, 3 and 4 get 0, 1, 2 and 3.
        if (type == LevelType::Regular) return level > AbBossLevel ? level - 1 : level;
        if (type == LevelType::Boss) return 1;
        return 0;
    }
    const int m = level - s.FirstGymCycleSize - 1;
    const int q = Div(m, s.GymCycleSize);
    if (type == LevelType::Gym) return q + 1;
    const int k = Rem(m, s.GymCycleSize);
    // Short cycles before this one: one in the opening stretch and two per finished block.
    const int a = Div(k, s.CycleSize) + 2 * q + 1;
    // One more than the cycles, because the boss at level 2 already took index 0.
    if (type == LevelType::Boss) return a + 1;
    if (type == LevelType::Regular) return s.RegularLevelsCycle * a + Rem(k, s.CycleSize);
    return a;
}

int DefaultLevelsService::GetRegularLevelsCycle() const { return _loopSettings->RegularLevelsCycle; }

} // namespace Game
