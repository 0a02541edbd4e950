#pragma once

#include <memory>

namespace Engine {
class Camera;
}

namespace Zentrio {

// The audio-ads service of the current runtime (the same service as the third in-game one,
// which takes the camera the same way). Simulated: it remembers whether an ad plays and
// records each call in the analytics log.
class IAudioAds {
public:
    virtual ~IAudioAds() = default;
    virtual void PlaySkippableAd(bool withImage, int skipAfterSeconds) = 0;
    virtual void StopAd() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetCamera(Engine::Camera* camera) = 0;
    // Screen pixels per device-independent unit.
    virtual float DeviceScale() const = 0;
};

class SimulatedAudioAds : public IAudioAds {
public:
    explicit SimulatedAudioAds(float deviceScale = 2.625f) : _deviceScale(deviceScale) {}
    void PlaySkippableAd(bool withImage, int skipAfterSeconds) override;
    void StopAd() override;
    bool IsPlaying() const override { return _playing; }
    void SetCamera(Engine::Camera* camera) override;
    float DeviceScale() const override { return _deviceScale; }
    void SetDeviceScale(float scale) { _deviceScale = scale; }

private:
    float _deviceScale;
    bool _playing = false;
};

class ZTAudioAds {
public:
    static void PlaySkippableAd(bool withImage, int skipAfterSeconds) { Instance().PlaySkippableAd(withImage, skipAfterSeconds); }
    static void StopAd() { Instance().StopAd(); }
    static float DeviceScale() { return Instance().DeviceScale(); }

    static IAudioAds& Instance();
    static void Install(std::shared_ptr<IAudioAds> ads);
};

} // namespace Zentrio
