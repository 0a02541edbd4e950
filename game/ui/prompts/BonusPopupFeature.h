#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/FeatureBase.h"

namespace Game {

// The bonus popup module, available when BonusPopupSettings.IsAvailable (the composition root
// turns it off). Rows when available:
//   BonusPopupTriggerController (start-up)
//   BonusPopupController (made by the popups manager), registered as "Bonus"
//   BonusPopupView (from the scene)
class BonusPopupFeature : public Corvane::Essence::FeatureBase {
public:
    BonusPopupFeature() = default;

    bool IsAvailable() override;
    void OnFeatureEnabled() override;
};
REFLECT_TYPE(BonusPopupFeature);

} // namespace Game
