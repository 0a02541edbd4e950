#pragma once

#include "game/shell/services/economy/IRewardsService.h"
#include "game/shell/services/economy/MultiplierService.h"

#include <memory>

namespace Game {

// The gems of a won level: the gems gathered in the run times the run's target multiplier (a
// float product truncated towards zero). The win popup offers them times DefaultMultiplier for
// a rewarded video.
class RewardsService : public IRewardsService {
public:
    static constexpr float DefaultMultiplier = 2.0f;

    RewardsService(std::shared_ptr<GameModel> model, std::shared_ptr<MultiplierService> multiplierService);

    int64_t GetDefaultLevelRewards() const override;
    float GetMultiplier() const override { return DefaultMultiplier; }
    WinPopupData GetWinPopupData() const override;

private:
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MultiplierService> _multiplierService;
};
REFLECT_TYPE(RewardsService, IRewardsService);

} // namespace Game
