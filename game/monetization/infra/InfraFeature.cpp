/*
 * Registers the infrastructure services and controllers with the feature's context in one pass.
 * Each binding is followed by a Bound call naming the type it was bound under, which is the
 * interface where there is one. Four conditions shape the result: whether ads are available,
 * whether this is the editor, whether it is a release build, and whether the platform is Android.
 */
#include "game/monetization/infra/InfraFeature.h"

#include "engine/app/Application.h"
#include "framework/context/ContextBase.h"
#include "game/monetization/ads/BannersController.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/monetization/ads/EmptyInterstitialService.h"
#include "game/monetization/ads/EmptyRewardedVideoService.h"
#include "game/monetization/ads/InterstitialService.h"
#include "game/monetization/ads/RewardedVideoService.h"
#include "game/monetization/analytics/AnalyticsController.h"
#include "game/monetization/analytics/AttributionController.h"
#include "game/monetization/analytics/CpaSolutionController.h"
#include "game/monetization/analytics/PushTokenController.h"
#include "game/monetization/store/IAPController.h"
#include "game/shell/startup/App.h"
#include "game/shell/services/loading/AssetsLoadController.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/localization/LocalizationService.h"

namespace Game {

void InfraFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.Bind<LocalizationService>();
    Bound<LocalizationService>();
    context.BindListFromHierarchy<LocalizedTextView>();
    // A list binding is announced as a vector of pointers to the view type, not as the view type
    // itself.
    Bound<std::vector<LocalizedTextView*>>();
    context.BindListFromHierarchy<LocalizedButtonView>();
    Bound<std::vector<LocalizedButtonView*>>();
    context.BindListFromHierarchy<LegacyLocalizedTextView>();
    Bound<std::vector<LegacyLocalizedTextView*>>();
    context.BindController<IAssetsLoader, AssetsLoadController>().ForAnyHolders();
    Bound<IAssetsLoader>();

    const bool isEditor = Engine::Application::IsEditor();
    // Either condition alone is enough for the empty services. Both branches bind the same two
    // interfaces, so code that asks for them needs no check of its own, and the two Bound calls
    // below serve both cases.
    if (!App::IsAdsAvailable() || isEditor) {
        context.Bind<IRewardedVideoService, EmptyRewardedVideoService>();
        context.Bind<IInterstitialService, EmptyInterstitialService>();
    } else {
        context.Bind<IRewardedVideoService, RewardedVideoService>();
        context.Bind<IInterstitialService, InterstitialService>();
    }
    Bound<IRewardedVideoService>();
    Bound<IInterstitialService>();
    if (App::IsReleaseVersion()) {
        context.BindController<AnalyticsController>();
        Bound<AnalyticsController>();
        context.BindController<AttributionController>();
        Bound<AttributionController>();
    }
    // Depends on the editor check alone: unlike the two services above, the banners controller is
    // also bound in a build without ads.
    if (!isEditor) {
        context.BindController<BannersController>();
        Bound<BannersController>();
    }
    BindStoreController(context);
    // Every holder that asks gets its own; none is made at start-up.
    context.Bind<CtaButtonController>().AsMultiply();
    Bound<CtaButtonController>();
    if (App::IsAndroid) {
        context.BindController<PushTokenController>();
        Bound<PushTokenController>();
    }
    // Bound under every condition, unlike the analytics controllers above, which need a release
    // build.
    context.BindController<CpaSolutionController>();
    Bound<CpaSolutionController>();
}

void InfraFeature::BindStoreController(Corvane::Essence::ContextBase& context) {
    context.BindController<IAPController>();
    Bound<IAPController>();
}

} // namespace Game
