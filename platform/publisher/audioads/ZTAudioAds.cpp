/*
 * Simulates audio ads with a single playing flag and records each play, stop and camera call. No
 * timer ends an ad: it counts as playing until StopAd().
 */
#include "platform/publisher/audioads/ZTAudioAds.h"

#include "platform/publisher/analytics/AnalyticsLog.h"
#include "platform/publisher/core/ModuleSlot.h"

namespace Zentrio {

void SimulatedAudioAds::PlaySkippableAd(bool withImage, int skipAfterSeconds) {
    _playing = true;
    AnalyticsLog::Send("audioads", "PlaySkippableAd", {{"image", withImage}, {"skipAfter", skipAfterSeconds}});
}

void SimulatedAudioAds::StopAd() {
    // Read before the flag is cleared, so the record shows whether the stop ended an ad or found
    // none.
    const bool wasPlaying = _playing;
    _playing = false;
    AnalyticsLog::Send("audioads", "StopAd", {{"wasPlaying", wasPlaying}});
}

void SimulatedAudioAds::SetCamera(Engine::Camera* camera) {
    // Only whether a camera was given is recorded; the pointer is not kept.
    AnalyticsLog::Send("audioads", "SetCamera", {{"camera", camera != nullptr}});
}

IAudioAds& ZTAudioAds::Instance() {
    return Detail::CurrentModule<IAudioAds>([]() -> std::shared_ptr<IAudioAds> { return std::make_shared<SimulatedAudioAds>(); });
}

void ZTAudioAds::Install(std::shared_ptr<IAudioAds> ads) { Detail::InstallModule(std::move(ads)); }

} // namespace Zentrio
