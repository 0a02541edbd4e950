#pragma once

#include "engine/reflect/Reflect.h"
#include "game/ui/vibration/IVibrationManager.h"

#include <vector>

namespace Game {

// The phone's manager: plays each pattern on the native bridge's vibrator, as waveforms and one
// shots with amplitudes on systems from SDK level 26, as plain vibrations and patterns before.
// Requests closer than MinIntervalSec of real time to the last one are dropped (also the first
// ones after start-up). A manager whose vibrator could not be set up plays nothing.
class AndroidVibrationManager : public IVibrationManager {
public:
    static constexpr int LightAmplitude = 16;
    static constexpr int NormalAmplitude = 32;
    static constexpr int MediumAmplitude = 64;
    static constexpr int HeavyAmplitude = 128;
    static constexpr int ModernSdkVersion = 26;
    static constexpr int ShotLength = 25; // milliseconds
    static constexpr float MinIntervalSec = 0.05f;
    static constexpr const char* VibrateCommand = "vibrate";
    static constexpr const char* WaveformCommand = "createWaveform";
    static constexpr const char* OneShotCommand = "createOneShot";
    static constexpr const char* CancelCommand = "cancel";
    // The range the system's vibration effects take amplitudes in.
    static constexpr int MinEffectAmplitude = 1;
    static constexpr int MaxEffectAmplitude = 255;

    AndroidVibrationManager();

    void PlayVibration(VibrationType type) override;
    void StopAllVibrations();

    bool IsModernVibroAvailable() const { return _isModernVibroAvailable; }
    int DefaultAmplitude() const { return _defaultAmplitude; }
    bool IsSetUp() const { return _isSetUp; }

private:
    void PlayModern(VibrationType type);
    void PlayLegacy(VibrationType type);

    // The Double waveform's amplitudes, filled at the set-up (a play makes no list).
    std::vector<int> _doubleAmplitudes;
    bool _isModernVibroAvailable = false;
    int _defaultAmplitude = 1;
    float _lastTimeStamp = 0.0f;
    bool _isSetUp = false;
};
REFLECT_TYPE(AndroidVibrationManager, Game::IVibrationManager);

} // namespace Game
