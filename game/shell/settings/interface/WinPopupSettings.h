#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/formatters/LongFormatter.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <vector>

namespace Game {

// One wedge of the win popup's multiplier gauge: the multiplier shown while the needle is
// within MaxAngle degrees of the centre, on either side.
struct GaugeWedgeData {
    float Multiplier = 0.0f;
    float MaxAngle = 0.0f;

    ENGINE_JSON_FIELDS(GaugeWedgeData, Multiplier, MaxAngle)
};

// The win popup: the reward count-up and the swinging multiplier gauge.
class WinPopupSettings {
public:
    Corvane::Formatters::LongFormatter RewardsFormatter;
    float ScoreTweenDuration = 0.0f;
    float ScoreTweenDelay = 0.0f;
    float HideDelay = 0.0f;
    int GaugeAvailableFromLevel = 0;
    float GaugeSpeed = 0.0f;
    float GaugeMaxAngle = 0.0f;

    // The Multiplier of the first wedge (in order) whose MaxAngle is at least |angle|; the last
    // wedge's when none is. The wedges must not be empty (checked at load); 1 if they are.
    float GetGaugeMultiplier(float angle) const;

    const std::vector<GaugeWedgeData>& Wedges() const { return GaugeWedges; }
    void SetWedges(std::vector<GaugeWedgeData> wedges) { GaugeWedges = std::move(wedges); }

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(WinPopupSettings, RewardsFormatter, ScoreTweenDuration, ScoreTweenDelay, HideDelay,
                       GaugeAvailableFromLevel, GaugeSpeed, GaugeMaxAngle, GaugeWedges)

private:
    std::vector<GaugeWedgeData> GaugeWedges;
};
REFLECT_TYPE(WinPopupSettings);

} // namespace Game
