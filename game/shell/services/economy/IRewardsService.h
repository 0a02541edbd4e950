#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/PopupData.h"

#include <cstdint>

namespace Game {

// The rewards of a won level and the data of the popup "Win".
class IRewardsService {
public:
    virtual ~IRewardsService() = default;
    virtual int64_t GetDefaultLevelRewards() const = 0;
    virtual float GetMultiplier() const = 0;
    virtual WinPopupData GetWinPopupData() const = 0;
};
REFLECT_INTERFACE(IRewardsService);

} // namespace Game
