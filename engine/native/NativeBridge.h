#pragma once

#include "engine/app/OptionTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One request made of the vibrator: a one-shot (one timing) or a waveform; amplitudes are
// empty for the calls that take none; Repeat -1 is no repeat.
struct VibrationRequest {
    std::vector<int64_t> Timings;
    std::vector<int> Amplitudes;
    int Repeat = -1;
    bool Cancel = false;
    bool operator==(const VibrationRequest&) const = default;
};

// The device vibrator of a phone. A desktop has none: every request is recorded (the latest
// 1024; tests and the debug panel read them), logged at debug level ("[Vibrator] ...") and
// nothing shakes. Recording a pattern of up to 8 values allocates nothing.
class Vibrator {
public:
    // The system's default amplitude constant (negative on real devices).
    static constexpr int DefaultAmplitude = -1;

    static bool HasVibrator() { return false; }
    // Finds the system's vibrator service, as a phone's set-up does; throws std::runtime_error
    // when the device has none (a test removes it with SetServiceMissing).
    static void ConnectService();
    static void SetServiceMissing(bool missing);
    // The value the system's vibration effects report as their default amplitude (settable for
    // tests: real devices report DefaultAmplitude).
    static int EffectDefaultAmplitude();
    static void SetEffectDefaultAmplitude(int amplitude);
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void OneShot(int64_t milliseconds, int amplitude);
    static void Waveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat);
    static void Cancel();
    // The engine's plain "vibrate once" call.
    static void DefaultVibration();

    static std::vector<VibrationRequest> Requests();
    static void ClearRequests();
};

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// The stand-in for the phone's system facts and calls.
class NativeBridge {
public:
    // The height of the system navigation bar in pixels: a desktop window has none.
    static int NavigationBarHeight() { return 0; }
    // The Android API level the game believes it runs on (settable for tests).
    static int SdkVersion();
    static void SetSdkVersion(int version);
    // "Linux <release>" from the running kernel.
    static std::string SystemVersion();

    // The network the phone reports: a local network, or none with `--offline` (a flag of the
    // executable's table); a value set by a test wins over both.
    static constexpr const char* OfflineOption = "--offline";
    static std::vector<Engine::Option> CommandLineOptions();
    static NetworkReachability InternetReachability();
    static bool IsInternetReachable() { return InternetReachability() != NetworkReachability::NotReachable; }
    static void SetInternetReachability(NetworkReachability reachability);

    // Logs the address and records it; a desktop build opens no browser.
    static void OpenURL(std::string_view url);
    static std::vector<std::string> OpenedURLs();

    // Back to the defaults, the records emptied (tests).
    static void Reset();
};

} // namespace Engine
