#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/LevelData.h"
#include "game/shell/data/LevelEnums.h"

namespace Game {

// What is played at a level number (0 for the first level, one more for every won level):
// its type, its index among the levels of that type and the authored level to build.
class ILevelsService {
public:
    virtual ~ILevelsService() = default;

    // Builds the per-type bundles; called once by the level controller before any query.
    virtual void Initialize() = 0;
    virtual LevelType GetLevelType(int level) const = 0;
    virtual int GetLevelIndex(int level, LevelType type) const = 0;
    // The level of GetLevelType(level) at GetLevelIndex(level, that type). A type without
    // levels falls back to the first regular level; with no regular level either it throws.
    virtual const LevelData& GetLevelData(int level) const = 0;
    // The index lies inside the authored list of that type (not yet in the replay loop).
    virtual bool IsFirstCycle(int level, LevelType type) const = 0;
    virtual int GetRegularLevelsCycle() const = 0;
};
REFLECT_INTERFACE(ILevelsService);

} // namespace Game
