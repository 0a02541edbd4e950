/*
 * Level starts alternate between requesting an ad and passing. _capMode carries that alternation,
 * while _adRequested marks a request that has not been stopped yet. The three stopping events
 * share StopAd, which calls the audio service only while that mark is set.
 */
#include "game/monetization/liveads/AudioAdsController.h"

#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "platform/publisher/audioads/ZTAudioAds.h"

#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

AudioAdsController::AudioAdsController(std::shared_ptr<GameModel> model, Engine::Camera& camera) : _model(std::move(model)) {
    Zentrio::ZTAudioAds::Instance().SetCamera(&camera);
    AddListener(LevelEvents::Started, this, &AudioAdsController::OnLevelStarted);
    AddListener(LevelEvents::Restart, this, &AudioAdsController::StopAd);
    AddListener(LevelEvents::Loaded, this, &AudioAdsController::StopAd);
    AddListener(GameEvents::ShowInterstitial, this, &AudioAdsController::StopAd);
}

void AudioAdsController::OnLevelStarted() {
    if (_model->IsNoAdsPurchased()) return;
    // Starts 1, 3 and 5 request an ad; starts 2 and 4 only clear the flag.
    if (_capMode) {
        _capMode = false;
        return;
    }
    Zentrio::ZTAudioAds::PlaySkippableAd(true, SkipAfterSeconds);
    _adRequested = true;
    _capMode = true;
}

void AudioAdsController::StopAd() {
    if (!_adRequested) return;
    _adRequested = false;
    Zentrio::ZTAudioAds::StopAd();
}

} // namespace Game
