/*
 * Works out a won level's gems from the run's target multiplier and packs them for the win popup,
 * reading the shared model afresh on each call.
 */
#include "game/shell/services/economy/RewardsService.h"

namespace Game {

RewardsService::RewardsService(std::shared_ptr<GameModel> model, std::shared_ptr<MultiplierService> multiplierService)
    : _model(std::move(model)), _multiplierService(std::move(multiplierService)) {}

int64_t RewardsService::GetDefaultLevelRewards() const {
    const float rewards = _multiplierService->GetTargetMultiplier() * static_cast<float>(_model->GemsCounter);
    // A multiplier of 2.2 with 7 gems gives 15.4, paid as 15.
    return static_cast<int64_t>(rewards);
}

WinPopupData RewardsService::GetWinPopupData() const {
    // The reward goes in undoubled, beside the factor.
    return WinPopupData(_model->LevelNumber(), _model->LevelType, GetMultiplier(), GetDefaultLevelRewards(),
                        _model->IsAdsAvailable());
}

} // namespace Game
