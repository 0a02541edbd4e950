/*
 * Prepares what the billboard controller needs, then binds it. Defaults for both remote keys go in
 * first, since the controller reads them once the player state is loaded. The object template is
 * registered next, and the settings are bound as an instance before the controller that takes
 * them.
 */
#include "game/monetization/liveads/LiveAdsFeature.h"

#include "framework/context/ContextBase.h"
#include "game/monetization/liveads/LiveAdsController.h"
#include "game/monetization/liveads/LiveAdsTemplate.h"
#include "game/shell/startup/App.h"
#include "platform/publisher/remoteconfig/ZTRemoteConfig.h"

namespace Game {

bool LiveAdsFeature::IsAvailable() { return App::IsAdsAvailable(); }

void LiveAdsFeature::OnFeatureEnabled() {
    Zentrio::IRemoteConfig& config = Zentrio::ZTRemoteConfig::Instance();
    config.AddDefault(LiveAdsController::ConfigKey, DefaultConfig);
    config.AddDefault(LiveAdsController::RefreshRateKey, DefaultRefreshRate);
    LiveAdsTemplate::Register();
    Corvane::Essence::ContextBase& context = Context();
    context.BindInstance(LiveAdsSettings::LoadFromContent());
    context.BindController<LiveAdsController>();
}

} // namespace Game
