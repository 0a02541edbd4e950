#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/gameplay/UpgradesSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// The level-end multiplier. The power level sets the best multiplier the player can reach; the
// power gathered in the run (scaled by the squad still standing) chooses where between the
// lowest and that best multiplier the run ends. Values are 32-bit floats with one decimal.
class MultiplierService {
public:
    MultiplierService(std::shared_ptr<GameModel> model, std::shared_ptr<UpgradesSettings> settings);

    // m x 10 rounded to the nearest integer (an exact half to the even one), divided by 10.
    static float RoundMultiplier(float multiplier);
    float GetMultiplierByLevel(int level) const;
    // The best multiplier of the current power level.
    float GetMaxTargetMultiplier() const;
    float GetMaxMultiplier() const;
    float GetMinMultiplier() const;
    // The run's effective power: in companion mode (boss and bonus levels) by the companion's
    // size, otherwise by the share of the squad still standing.
    float GetPower() const;
    // The multiplier this run reaches, in whole steps.
    float GetTargetMultiplier() const;
    float GetPreviousMultiplier(float multiplier) const;

private:
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<UpgradesSettings> _settings;
};
REFLECT_TYPE(MultiplierService);

} // namespace Game
