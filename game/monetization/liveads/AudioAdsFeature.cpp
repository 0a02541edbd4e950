/*
 * Binds the audio ads controller into the feature's context once the feature is enabled.
 */
#include "game/monetization/liveads/AudioAdsFeature.h"

#include "framework/context/ContextBase.h"
#include "game/monetization/liveads/AudioAdsController.h"

namespace Game {

void AudioAdsFeature::OnFeatureEnabled() { Context().BindController<AudioAdsController>(); }

} // namespace Game
