#pragma once

#include "game/shell/services/levels/BaseLevelsService.h"
#include "game/shell/settings/gameplay/LevelsLoopSettings.h"

#include <memory>
#include <vector>

namespace Game {

// Level types from two explicit lists: the first cycle, played FirstCycleRepeatCount times,
// then the second cycle for ever. A level's index within its type is the number of earlier
// levels of that type.
class AdvancedLevelsService : public BaseLevelsService {
public:
    AdvancedLevelsService(std::shared_ptr<AdvancedLevelsLoopSettings> loopSettings, std::shared_ptr<LevelsSettings> settings);

    // Regular while both cycles are empty (the settings check reports it).
    LevelType GetLevelType(int level) const override;
    int GetLevelIndex(int level, LevelType type) const override;
    int GetRegularLevelsCycle() const override;

    // Occurrences of the type in the endlessly repeated cycle at positions 0 to p.
    static int Occurrences(const std::vector<LevelType>& cycle, LevelType type, int p);

private:
    std::shared_ptr<AdvancedLevelsLoopSettings> _loopSettings;
};
REFLECT_TYPE(AdvancedLevelsService, BaseLevelsService);

} // namespace Game
