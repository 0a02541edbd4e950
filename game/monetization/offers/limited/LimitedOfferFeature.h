#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/FeatureBase.h"

namespace Game {

// The limited no-ads offer: always available.
//
// Rows, in order:
//   LimitedOfferService (one instance), and INoAdsOffer -> that same instance (the no-ads button
//     asks it without the store depending on the offer)
//   LimitedOfferSkinProvider, LimitedOfferMonsterProvider (one instance each)
//   LimitedOfferPopupView (from the scene)
//   LimitedOfferController (made at start-up)
//   LimitedOfferPopupController (made by the popups manager), registered as "LimitedOffer"
class LimitedOfferFeature : public Corvane::Essence::FeatureBase {
public:
    LimitedOfferFeature() = default;

    void OnFeatureEnabled() override;
    bool IsAvailable() override { return true; }
};
REFLECT_TYPE(LimitedOfferFeature);

} // namespace Game
