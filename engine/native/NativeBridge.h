#pragma once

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

// The device vibrator of a phone. A desktop has none: every request is recorded (tests and the
// debug panel read them) and nothing shakes.
class Vibrator {
public:
    // The system's default amplitude constant (negative on real devices).
    static constexpr int DefaultAmplitude = -1;

    static bool HasVibrator() { return false; }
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

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Logs the address and records it; a desktop build opens no browser.
    static void OpenURL(std::string_view url);
    static std::vector<std::string> OpenedURLs();

    // Back to the defaults, the records emptied (tests).
    static void Reset();
};

} // namespace Engine
