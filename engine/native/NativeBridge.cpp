#include "engine/native/NativeBridge.h"

#include "engine/core/Log.h"

#include <mutex>
#include <sys/utsname.h>

namespace Engine {
namespace {

constexpr int DesktopSdkVersion = 33;

struct BridgeState {
    std::mutex Mutex;
    std::vector<VibrationRequest> Vibrations;
    std::vector<std::string> Urls;
    int Sdk = DesktopSdkVersion;
    NetworkReachability Reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

// Runs use on the bridge's state under its lock and hands back what use returns.
template <typename Use>
auto Locked(Use use) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return use(state);
}

void Record(VibrationRequest request) {
    Locked([&](BridgeState& state) { state.Vibrations.push_back(std::move(request)); });
}

} // namespace

void Vibrator::Vibrate(int64_t milliseconds) { Record({{milliseconds}, {}, -1, false}); }

void Vibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) { Record({pattern, {}, repeat, false}); }

void Vibrator::OneShot(int64_t milliseconds, int amplitude) { Record({{milliseconds}, {amplitude}, -1, false}); }

void Vibrator::Waveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat) {
    Record({timings, amplitudes, repeat, false});
}

void Vibrator::Cancel() { Record({{}, {}, -1, true}); }

void Vibrator::DefaultVibration() { Vibrate(400); }

std::vector<VibrationRequest> Vibrator::Requests() {
    return Locked([](BridgeState& state) { return state.Vibrations; });
}

void Vibrator::ClearRequests() {
    Locked([](BridgeState& state) { state.Vibrations.clear(); });
}

int NativeBridge::SdkVersion() {
    return Locked([](BridgeState& state) { return state.Sdk; });
}

void NativeBridge::SetSdkVersion(int version) {
    Locked([&](BridgeState& state) { state.Sdk = version; });
}

std::string NativeBridge::SystemVersion() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

NetworkReachability NativeBridge::InternetReachability() {
    return Locked([](BridgeState& state) { return state.Reachability; });
}

void NativeBridge::SetInternetReachability(NetworkReachability reachability) {
    Locked([&](BridgeState& state) { state.Reachability = reachability; });
}

void NativeBridge::OpenURL(std::string_view url) {
    Locked([&](BridgeState& state) { state.Urls.emplace_back(url); });
    Log::Info("Open URL: " + std::string(url));
}

std::vector<std::string> NativeBridge::OpenedURLs() {
    return Locked([](BridgeState& state) { return state.Urls; });
}

void NativeBridge::Reset() {
    Locked([](BridgeState& state) {
        state.Vibrations.clear();
        state.Urls.clear();
        state.Sdk = DesktopSdkVersion;
        state.Reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    });
}

} // namespace Engine
