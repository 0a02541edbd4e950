#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/AbstractFeature.h"

#include <string>
#include <vector>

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

    // The types bound, in order ("Game.LocalizationService", ...).
    const std::vector<std::string>& BoundTypes() const { return _boundTypes; }

private:
    void BindStoreController(Corvane::Essence::ContextBase& context);

    template <class T>
    void Bound() {
        _boundTypes.push_back(Engine::TypeOf<T>().FullName());
    }

    std::vector<std::string> _boundTypes;
};
REFLECT_TYPE(InfraFeature);

} // namespace Game
