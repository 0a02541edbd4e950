#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/services/levels/LevelsBundle.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"

#include <memory>

namespace Game {


// The bundles of the five level types and the lookups common to both sequencing rules.
class BaseLevelsService : public ILevelsService {
public:
    void Initialize() override;
    const LevelData& GetLevelData(int level) const override;
    bool IsFirstCycle(int level, LevelType type) const override;

    // The bundle of a type; null for a type without one (Unknown).
    const LevelsBundle* GetBundle(LevelType type) const;

protected:
    explicit BaseLevelsService(std::shared_ptr<LevelsSettings> settings);

    std::shared_ptr<LevelsSettings> _settings;
    LevelsBundle _regularLevelsBundle;
    LevelsBundle _creativeLevelsBundle;
    LevelsBundle _bonusLevelsBundle;
    LevelsBundle _bossLevelsBundle;
    LevelsBundle _gymLevelsBundle;
};
REFLECT_TYPE(BaseLevelsService, ILevelsService);

} // namespace Game
