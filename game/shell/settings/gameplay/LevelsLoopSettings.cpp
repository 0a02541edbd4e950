/*
 * Checks the numbers and lists behind the two level sequences. Sizes used as divisors must be at
 * least 1, while gaps in the advanced lists are mostly warnings, since the default sequence runs
 * without them.
 */
#include "game/shell/settings/gameplay/LevelsLoopSettings.h"

namespace Game {

void DefaultLevelsLoopSettings::Validate(Settings::SettingsCheck& check) const {
    // The sequencing takes remainders by these sizes.
    if (CycleSize < 1) check.Error("CycleSize", "must be at least 1");
    if (GymCycleSize < 1) check.Error("GymCycleSize", "must be at least 1");
    // Zero is allowed here, unlike the other sizes; only a negative count is refused.
    if (FirstGymCycleSize < 0) check.Error("FirstGymCycleSize", "must not be below 0");
    if (RegularLevelsCycle < 1) check.Error("RegularLevelsCycle", "must be at least 1");
}

void AdvancedLevelsLoopSettings::Validate(Settings::SettingsCheck& check) const {
    // A negative count would turn FirstCycleLevelsCount negative: 5 entries × −1 gives −5.
    if (FirstCycleRepeatCount < 0) check.Error("FirstCycleRepeatCount", "must not be below 0");
    // Only the advanced sequence reads these lists; it is an error when that sequence is chosen.
    if (SecondCycle.empty()) check.Warning("SecondCycle", "empty: the advanced level sequence cannot run");
    // With a repeat count of 0 the first cycle is not played at all, so an empty list needs no
    // warning.
    if (FirstCycle.empty() && FirstCycleRepeatCount > 0) {
        check.Warning("FirstCycle", "empty: the first cycle of the advanced level sequence is skipped");
    }
    for (const auto* cycle : {&FirstCycle, &SecondCycle}) {
        // The loop visits the members by address, so comparing addresses tells which field name to
        // report.
        const char* name = cycle == &FirstCycle ? "FirstCycle" : "SecondCycle";
        for (size_t i = 0; i < cycle->size(); ++i) {
            if ((*cycle)[i] == LevelType::Unknown) {
                check.Error(Settings::SettingsReader::Index(name, i), "Unknown is not a playable level type");
            }
        }
    }
    if (RegularLevelsCycle < 1) check.Error("RegularLevelsCycle", "must be at least 1");
}

} // namespace Game
