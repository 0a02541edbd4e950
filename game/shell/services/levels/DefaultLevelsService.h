#pragma once

#include "game/shell/services/levels/BaseLevelsService.h"
#include "game/shell/settings/gameplay/LevelsLoopSettings.h"

#include <memory>

namespace Game {

// Bosses, bonus and gym levels at fixed places: with the default settings levels 0 to 7 run
// Regular, Regular, Boss, Regular, Regular, Boss, Bonus, Gym, then blocks of 13 from level 8:
// four Regular, Boss, Bonus, four Regular, Boss, Bonus, Gym.
class DefaultLevelsService : public BaseLevelsService {
public:
    // Level 2 is always a boss level.
    static constexpr int AbBossLevel = 2;

    DefaultLevelsService(std::shared_ptr<DefaultLevelsLoopSettings> loopSettings, std::shared_ptr<LevelsSettings> settings);

    LevelType GetLevelType(int level) const override;
    int GetLevelIndex(int level, LevelType type) const override;
    int GetRegularLevelsCycle() const override;

private:
    std::shared_ptr<DefaultLevelsLoopSettings> _loopSettings;
};
REFLECT_TYPE(DefaultLevelsService, BaseLevelsService);

} // namespace Game
