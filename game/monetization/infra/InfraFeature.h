#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/AbstractFeature.h"

namespace Game {

// The infrastructure module: the localization service with the localized views of the scene,
// and the asset loader. Always available; it has no popups.
//
// Rows, in order:
//   LocalizationService (one instance, made when first asked for)
//   the lists of LocalizedTextView, LocalizedButtonView and LegacyLocalizedTextView under the
//     context's object, inactive ones included
//   IAssetsLoader -> AssetsLoadController
//   IRewardedVideoService, IInterstitialService: the simulated services in the editor and in
//     builds without ads, else the ones over the publisher's mediation
//   AnalyticsController, AttributionController: release builds
//   BannersController, outside the editor
//   IAPController
//   CtaButtonController, a new one for every holder that asks
//   PushTokenController (Android), CpaSolutionController
class InfraFeature : public Corvane::Essence::AbstractFeature {
public:
    InfraFeature() = default;

    void OnFeatureEnabled() override;
    bool IsAvailable() override { return true; }

private:
    void BindStoreController(Corvane::Essence::ContextBase& context);
};
REFLECT_TYPE(InfraFeature);

} // namespace Game
