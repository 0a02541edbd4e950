#include "game/monetization/infra/InfraFeature.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/context/ContextBase.h"
#include "game/monetization/ads/BannersController.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/monetization/ads/EmptyInterstitialService.h"
#include "game/monetization/ads/EmptyRewardedVideoService.h"
#include "game/monetization/ads/InterstitialService.h"
#include "game/monetization/ads/RewardedVideoService.h"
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
    Bound<std::vector<LocalizedTextView*>>();
    context.BindListFromHierarchy<LocalizedButtonView>();
    Bound<std::vector<LocalizedButtonView*>>();
    context.BindListFromHierarchy<LegacyLocalizedTextView>();
    Bound<std::vector<LegacyLocalizedTextView*>>();
    context.BindController<IAssetsLoader, AssetsLoadController>().ForAnyHolders();
    Bound<IAssetsLoader>();

    const bool isEditor = Engine::Application::IsEditor();
    if (!App::IsAdsAvailable() || isEditor) {
        context.Bind<IRewardedVideoService, EmptyRewardedVideoService>();
        context.Bind<IInterstitialService, EmptyInterstitialService>();
    } else {
        context.Bind<IRewardedVideoService, RewardedVideoService>();
        context.Bind<IInterstitialService, InterstitialService>();
    }
    Bound<IRewardedVideoService>();
    Bound<IInterstitialService>();
    if (App::IsReleaseVersion())
        Engine::Log::Info("[InfraFeature] AnalyticsController and AttributionController are not bound: the analytics module "
                          "is not in the game yet");
    if (!isEditor) {
        context.BindController<BannersController>();
        Bound<BannersController>();
    }
    BindStoreController(context);
    // Every holder that asks gets its own; none is made at start-up.
    context.Bind<CtaButtonController>().AsMultiply();
    Bound<CtaButtonController>();
    if (App::IsAndroid)
        Engine::Log::Info("[InfraFeature] PushTokenController is not bound: the analytics module is not in the game yet");
    Engine::Log::Info("[InfraFeature] CpaSolutionController is not bound: the analytics module is not in the game yet");
}

void InfraFeature::BindStoreController(Corvane::Essence::ContextBase& context) {
    context.BindController<IAPController>();
    Bound<IAPController>();
}

} // namespace Game
