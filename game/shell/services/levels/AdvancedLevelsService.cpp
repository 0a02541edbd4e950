/*
 * Maps a level number to a level type and to an index within that type, using two lists of types
 * that follow each other. GetLevelType and GetLevelIndex must both change lists at
 * FirstCycleLevelsCount, since the base class uses their answers together to find a level. While
 * the second list is empty, both go on through the first one.
 */
#include "game/shell/services/levels/AdvancedLevelsService.h"

#include "game/shell/settings/gameplay/LevelsLoopSettings.h"

#include <algorithm>

namespace Game {

namespace {

int CountOf(const std::vector<LevelType>& cycle, LevelType type, size_t end) {
    return static_cast<int>(std::count(cycle.begin(), cycle.begin() + static_cast<std::ptrdiff_t>(end), type));
}

// The cycle must not be empty, as the remainder would divide by zero. Index -1 in a cycle of 4
// gives entry 3.
LevelType Looped(const std::vector<LevelType>& cycle, int index) {
    const int n = static_cast<int>(cycle.size());
    const int i = index % n;
    return cycle[static_cast<size_t>(i < 0 ? i + n : i)];
}

} // namespace

AdvancedLevelsService::AdvancedLevelsService(std::shared_ptr<AdvancedLevelsLoopSettings> loopSettings,
                                             std::shared_ptr<LevelsSettings> settings)
    : BaseLevelsService(std::move(settings)), _loopSettings(std::move(loopSettings)) {}

int AdvancedLevelsService::Occurrences(const std::vector<LevelType>& cycle, LevelType type, int p) {
    if (cycle.empty() || p < 0) return 0;
    const int n = static_cast<int>(cycle.size());
    // Full passes plus the part of the current pass up to and including p. In Regular, Regular,
    // Boss with p = 4, Regular counts 2 * 1 + 2 = 4.
    return CountOf(cycle, type, cycle.size()) * (p / n) + CountOf(cycle, type, static_cast<size_t>(p % n) + 1);
}

LevelType AdvancedLevelsService::GetLevelType(int level) const {
    const AdvancedLevelsLoopSettings& s = *_loopSettings;
    const int firstCount = s.FirstCycleLevelsCount();
    if (level < firstCount && !s.FirstCycle.empty()) return Looped(s.FirstCycle, level);
    if (s.SecondCycle.empty()) return s.FirstCycle.empty() ? LevelType::Regular : Looped(s.FirstCycle, level);
    return Looped(s.SecondCycle, level - std::max(firstCount, 0));
}

int AdvancedLevelsService::GetLevelIndex(int level, LevelType type) const {
    const AdvancedLevelsLoopSettings& s = *_loopSettings;
    const int firstCount = s.FirstCycleLevelsCount();
    if (level < firstCount || s.SecondCycle.empty()) return Occurrences(s.FirstCycle, type, level) - 1;
    // Indices continue from the first list: two Regular entries played 3 times make 6, so the
    // second list's first Regular gets 1 + 6 - 1 = 6.
    const int inFirst = CountOf(s.FirstCycle, type, s.FirstCycle.size()) * s.FirstCycleRepeatCount;
    return Occurrences(s.SecondCycle, type, level - firstCount) + inFirst - 1;
}

int AdvancedLevelsService::GetRegularLevelsCycle() const { return _loopSettings->RegularLevelsCycle; }

} // namespace Game
