/*
 * Turns vibration types into calls on the engine's vibrator. The constructor connects the service
 * once and settles which of two routes later plays take: PlayModern with amplitudes, or PlayLegacy
 * with timings alone. PlayVibration puts a request through the set-up check and then the time
 * limit before it picks the route, so the route methods check neither.
 */
#include "game/ui/vibration/AndroidVibrationManager.h"

#include "engine/core/Log.h"
#include "engine/native/NativeBridge.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace Game {
namespace {

const std::vector<int64_t> DoubleTimings{50, 50};
const std::vector<int64_t> TripleTimings{50, 25, 50, 25, 50};
// Both amplitude lists pair with TripleTimings entry by entry and must keep its length of five;
// the 1s make the 25 ms gaps almost silent.
const std::vector<int> TripleAmplitudes{64, 1, 32, 1, 16};
const std::vector<int> HeavyTripleAmplitudes{255, 1, 128, 1, 64};
// Android plays a pattern once for -1; an index from 0 up would loop from that entry until
// cancelled.
constexpr int NoRepeat = -1;

} // namespace

AndroidVibrationManager::AndroidVibrationManager() {
    try {
        Engine::Vibrator::ConnectService();
        const int sdk = Engine::NativeBridge::SdkVersion();
        _isModernVibroAvailable = sdk >= ModernSdkVersion;
        // A system default of -1 becomes 1, so Double gets 1 x 64 = 64; a default of 4 would give
        // 256, cut to 255.
        const int systemDefault = _isModernVibroAvailable ? Engine::Vibrator::EffectDefaultAmplitude() : 0;
        // The system's constant is negative, and older systems leave it 0.
        _defaultAmplitude = systemDefault < 2 ? 1 : systemDefault;
        // A device whose default amplitude is above 3 would ask for more than an effect takes.
        _doubleAmplitudes.assign(DoubleTimings.size(),
                                 std::clamp(_defaultAmplitude * MediumAmplitude, MinEffectAmplitude, MaxEffectAmplitude));
        Engine::Log::Info("[AndroidVibrationManager] is initialized with SDK version: " + std::to_string(sdk));
        Engine::Log::Info("[AndroidVibrationManager] Default amplitude: " + std::to_string(_defaultAmplitude));
        // Set last, so an exception in an earlier step leaves later plays and cancels without
        // effect.
        _isSetUp = true;
    } catch (const std::exception& error) {
        Engine::Vibrator::DefaultVibration();
        Engine::Log::Error(std::string("[AndroidVibrationManager] ") + error.what());
    }
}

void AndroidVibrationManager::PlayVibration(VibrationType type) {
    // Without a vibrator there is nothing to play; the caller's event goes on undisturbed.
    if (!_isSetUp) return;
    const float now = Engine::Time::RealtimeSinceStartup();
    // One stamp serves all types, and a dropped request leaves it alone: after a play at 1.00 s, a
    // request at 1.04 is dropped and one at 1.06 plays.
    if (now - _lastTimeStamp < MinIntervalSec) return;
    _lastTimeStamp = now;
    if (_isModernVibroAvailable) PlayModern(type);
    else PlayLegacy(type);
}

void AndroidVibrationManager::PlayModern(VibrationType type) {
    switch (type) {
    case VibrationType::Light: Engine::Vibrator::OneShot(ShotLength, LightAmplitude); return;
    case VibrationType::Normal: Engine::Vibrator::OneShot(ShotLength, NormalAmplitude); return;
    case VibrationType::Medium: Engine::Vibrator::OneShot(ShotLength, MediumAmplitude); return;
    case VibrationType::Heavy: Engine::Vibrator::OneShot(ShotLength, HeavyAmplitude); return;
    case VibrationType::Double: Engine::Vibrator::Waveform(DoubleTimings, _doubleAmplitudes, NoRepeat); return;
    case VibrationType::Triple: Engine::Vibrator::Waveform(TripleTimings, TripleAmplitudes, NoRepeat); return;
    case VibrationType::HeavyTriple: Engine::Vibrator::Waveform(TripleTimings, HeavyTripleAmplitudes, NoRepeat); return;
    }
}

// These calls carry no amplitude, so Light to Heavy give the same 25 ms vibration and Triple
// equals HeavyTriple.
void AndroidVibrationManager::PlayLegacy(VibrationType type) {
    switch (type) {
    case VibrationType::Light:
    case VibrationType::Normal:
    case VibrationType::Medium:
    case VibrationType::Heavy: Engine::Vibrator::Vibrate(ShotLength); return;
    // The pattern goes as it is: its first value is the wait before the first pulse.
    case VibrationType::Double: Engine::Vibrator::Vibrate(DoubleTimings, NoRepeat); return;
    case VibrationType::Triple:
    case VibrationType::HeavyTriple: Engine::Vibrator::Vibrate(TripleTimings, NoRepeat); return;
    }
}

void AndroidVibrationManager::StopAllVibrations() {
    if (_isSetUp) Engine::Vibrator::Cancel();
}

} // namespace Game
