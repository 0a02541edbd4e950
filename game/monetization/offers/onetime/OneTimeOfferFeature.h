#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/FeatureBase.h"

namespace Game {

// The one-time offer's module. The game binds it and it reports itself unavailable, so nothing
// of it is bound or made in play. Switched on (a module deriving from it), it binds:
//   OneTimeOfferModel, OneTimeOfferSkinProvider, OneTimeOfferStateProvider (single instances)
//   OneTimeOfferPopupView (from the scene; built from primitives under the canvas when absent)
//   OneTimeOfferController (start-up)
//   OneTimeOfferPopupController (made by the popups manager), registered as "OneTimeOffer"
// It takes OneTimeOfferSettings, the hat catalogue, the player state and the popups manager
// from the context.
class OneTimeOfferFeature : public Corvane::Essence::FeatureBase {
public:
    OneTimeOfferFeature() = default;

    bool IsAvailable() override { return false; }
    void OnFeatureEnabled() override;
};
REFLECT_TYPE(OneTimeOfferFeature);

} // namespace Game
