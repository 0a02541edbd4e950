/*
 * Turns the power level and the run's power into the level-end multiplier. The level fixes the top
 * of the range through GetMultiplierByLevel, GetPower gives a fraction, and GetTargetMultiplier
 * places the result between the ends and snaps it to a step. Nothing is cached, so each call
 * reflects the model and settings at that moment.
 */
#include "game/shell/services/economy/MultiplierService.h"

#include <algorithm>
#include <cmath>

namespace Game {

MultiplierService::MultiplierService(std::shared_ptr<GameModel> model, std::shared_ptr<UpgradesSettings> settings)
    : _model(std::move(model)), _settings(std::move(settings)) {}

// For example, 1.25 becomes 12.5, then 12, then 1.2, where std::round would lead to 1.3. The
// half-to-even result relies on the default floating-point rounding mode.
float MultiplierService::RoundMultiplier(float multiplier) { return std::nearbyint(multiplier * 10.0f) / 10.0f; }

float MultiplierService::GetMultiplierByLevel(int level) const {
    return RoundMultiplier(_settings->MinBaseMultiplier + _settings->MultiplierStep * static_cast<float>(level));
}

float MultiplierService::GetMaxTargetMultiplier() const { return GetMultiplierByLevel(_model->PowerLevel); }

float MultiplierService::GetMaxMultiplier() const {
    return RoundMultiplier(std::max(_settings->MaxBaseMultiplier(), GetMaxTargetMultiplier()));
}

// The lower end hangs a fixed length below the maximum, so it rises too once the power level's
// multiplier passes MaxBaseMultiplier.
float MultiplierService::GetMinMultiplier() const {
    return RoundMultiplier(GetMaxMultiplier() - _settings->MultipliersLength());
}

float MultiplierService::GetPower() const {
    const GameModel& model = *_model;
    if (model.IsCompanionMode()) {
        // The companion is the first squad monster; before one has joined, the model's record of
        // the companion's size stands in.
        const MonsterSize size = model.SquadMonsters.empty() || !model.SquadMonsters.front()
                                     ? model.CompanionSize
                                     : model.SquadMonsters.front()->Size();
        // With Power at 0.9, Small gives 0.3, Medium 0.6 and any other size the full 0.9.
        switch (size) {
            case MonsterSize::Small: return model.Power / 3.0f;
            case MonsterSize::Medium: return model.Power * 0.6666667f;
            default: return model.Power;
        }
    }
    const auto standing = std::count_if(model.SquadMonsters.begin(), model.SquadMonsters.end(), [](const MonsterDataPtr& monster) {
        return monster && monster->State() != MonsterState::DeadOnBattle;
    });
    // Divides by the largest squad size, not the current one, so empty places lower the power as
    // fallen monsters do: Power 0.8 with 3 of 4 standing gives 0.6.
    return model.Power * static_cast<float>(standing) / static_cast<float>(model.MaxSquadSize());
}

float MultiplierService::GetTargetMultiplier() const {
    const float p = GetPower();
    const float lo = GetMinMultiplier();
    const float hi = GetMaxTargetMultiplier();
    float v = lo + (hi - lo) * std::clamp(p, 0.0f, 1.0f);
    const float step = _settings->MultiplierStep;
    // Steps are counted from zero, not from lo: 2.2 with step 0.5 is 4.4 steps, rounded to 4,
    // giving 2.0. The check avoids dividing by a zero step.
    if (step != 0.0f) v = std::nearbyint(v / step) * step;
    return RoundMultiplier(v);
}

float MultiplierService::GetPreviousMultiplier(float multiplier) const { return multiplier - _settings->MultiplierStep; }

} // namespace Game
