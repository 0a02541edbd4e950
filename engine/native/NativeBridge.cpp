/*
 * Stands in for a phone's vibrator and system calls by keeping requests and test settings in one
 * shared state behind one mutex. All access to it goes through Locked, which returns results by
 * value. The vibrator calls meet in Record, which fills a ring of reused slots, and Requests
 * copies them out oldest first. Log lines are written after the lock is released.
 */
#include "engine/native/NativeBridge.h"

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"

#include <optional>
#include <stdexcept>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <sys/utsname.h>

namespace Engine {
namespace {

constexpr int DesktopSdkVersion = 33;

// The latest requests, in a ring of slots whose lists are reserved up front: recording a
// pattern of up to SlotValues values allocates nothing.
constexpr size_t RecordCapacity = 1024;
// Not a limit: a longer pattern makes its slot's lists grow, and they keep that capacity for later
// requests.
constexpr size_t SlotValues = 8;

struct VibrationRecord {
    VibrationRecord() : Slots(RecordCapacity) {
        for (VibrationRequest& slot : Slots) {
            slot.Timings.reserve(SlotValues);
            slot.Amplitudes.reserve(SlotValues);
        }
    }
    // Keeps its RecordCapacity elements for good; slots are overwritten in place, so their
    // reserved lists survive.
    std::vector<VibrationRequest> Slots;
    size_t Next = 0;  // the slot the next request goes to
    size_t Count = 0; // requests kept, at most RecordCapacity
};

struct BridgeState {
    std::mutex Mutex;
    VibrationRecord Vibrations;
    std::vector<std::string> Urls;
    int Sdk = DesktopSdkVersion;
    // Set by a test; otherwise the command line says.
    std::optional<NetworkReachability> Reachability;
    bool ServiceMissing = false;
    int EffectDefaultAmplitude = Vibrator::DefaultAmplitude;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

// Runs use on the bridge's state under its lock and hands back what use returns.
template <typename Use>
auto Locked(Use use) {
    // The mutex is not recursive: use must not call anything that locks it again, or the thread
    // deadlocks.
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return use(state);
}

std::string Join(const std::vector<int64_t>& values) {
    std::string text;
    for (int64_t value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

// "[Vibrator] one shot 25 ms amplitude 16", "[Vibrator] waveform 50,50 amplitudes 64,64 repeat -1", ...
std::string Describe(const VibrationRequest& request) {
    // The wording follows the contents, not the call made, so the order of tests matters. A cancel
    // has empty lists and would otherwise read as a pattern; a waveform of one timing and one
    // amplitude reads as a one shot.
    if (request.Cancel) return "[Vibrator] cancel";
    if (request.Timings.size() == 1 && request.Amplitudes.size() == 1) {
        return "[Vibrator] one shot " + std::to_string(request.Timings[0]) + " ms amplitude " + std::to_string(request.Amplitudes[0]);
    }
    if (request.Amplitudes.empty() && request.Timings.size() == 1) return "[Vibrator] vibrate " + std::to_string(request.Timings[0]) + " ms";
    // Widened to int64_t so that Join can take them.
    std::vector<int64_t> amplitudes(request.Amplitudes.begin(), request.Amplitudes.end());
    if (amplitudes.empty()) return "[Vibrator] pattern " + Join(request.Timings) + " repeat " + std::to_string(request.Repeat);
    return "[Vibrator] waveform " + Join(request.Timings) + " amplitudes " + Join(amplitudes) + " repeat " + std::to_string(request.Repeat);
}

template <typename Timings, typename Amplitudes>
void Record(const Timings& timings, const Amplitudes& amplitudes, int repeat, bool cancel) {
    // Read once, so that building the line and writing it follow the same answer.
    const bool describe = Log::IsDebugEnabled();
    std::string line;
    Locked([&](BridgeState& state) {
        VibrationRecord& record = state.Vibrations;
        VibrationRequest& slot = record.Slots[record.Next];
        // Every field is written because the slot may still hold an older request; assign replaces
        // the values and reuses the capacity.
        slot.Timings.assign(std::begin(timings), std::end(timings));
        slot.Amplitudes.assign(std::begin(amplitudes), std::end(amplitudes));
        slot.Repeat = repeat;
        slot.Cancel = cancel;
        // After slot 1023 comes slot 0, so a full ring loses its oldest request while Count stays
        // at 1024.
        record.Next = (record.Next + 1) % RecordCapacity;
        record.Count = std::min(record.Count + 1, RecordCapacity);
        // Built under the lock, since another thread could overwrite the slot once it is released.
        if (describe) line = Describe(slot);
    });
    if (describe) Log::Debug(line);
}

const std::initializer_list<int64_t> NoTimings{};
const std::initializer_list<int> NoAmplitudes{};

} // namespace

void Vibrator::Vibrate(int64_t milliseconds) { Record(std::initializer_list<int64_t>{milliseconds}, NoAmplitudes, -1, false); }

void Vibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) { Record(pattern, NoAmplitudes, repeat, false); }

void Vibrator::OneShot(int64_t milliseconds, int amplitude) {
    // The amplitude is recorded as given, DefaultAmplitude included.
    Record(std::initializer_list<int64_t>{milliseconds}, std::initializer_list<int>{amplitude}, -1, false);
}

void Vibrator::Waveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat) {
    Record(timings, amplitudes, repeat, false);
}

void Vibrator::Cancel() { Record(NoTimings, NoAmplitudes, -1, true); }

// Leaves an ordinary 400 ms request without amplitudes in the record.
void Vibrator::DefaultVibration() { Vibrate(400); }

void Vibrator::ConnectService() {
    if (Locked([](BridgeState& state) { return state.ServiceMissing; })) {
        throw std::runtime_error("the device has no vibrator service");
    }
}

void Vibrator::SetServiceMissing(bool missing) {
    Locked([&](BridgeState& state) { state.ServiceMissing = missing; });
}

int Vibrator::EffectDefaultAmplitude() {
    return Locked([](BridgeState& state) { return state.EffectDefaultAmplitude; });
}

void Vibrator::SetEffectDefaultAmplitude(int amplitude) {
    Locked([&](BridgeState& state) { state.EffectDefaultAmplitude = amplitude; });
}

std::vector<VibrationRequest> Vibrator::Requests() {
    return Locked([](BridgeState& state) {
        const VibrationRecord& record = state.Vibrations;
        std::vector<VibrationRequest> requests;
        requests.reserve(record.Count);
        // The oldest request lies Count slots behind Next. The capacity is added first because
        // size_t cannot go below zero: Next 2 and Count 5 give (2 + 1024 - 5) % 1024 = 1021, and
        // the loop then reads 1021, 1022, 1023, 0 and 1.
        const size_t first = (record.Next + RecordCapacity - record.Count) % RecordCapacity;
        for (size_t i = 0; i < record.Count; ++i) requests.push_back(record.Slots[(first + i) % RecordCapacity]);
        return requests;
    });
}

void Vibrator::ClearRequests() {
    // Next can stay where it is, because Requests works out its start from Next and Count
    // together; the slots keep their memory.
    Locked([](BridgeState& state) { state.Vibrations.Count = 0; });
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

std::vector<Option> NativeBridge::CommandLineOptions() {
    return {{OfflineOption, OptionParsers::Flag(), "the phone reports no network (default: a local network)"}};
}

NetworkReachability NativeBridge::InternetReachability() {
    // The test asks whether a value is set, not what it is, so a forced NotReachable also wins
    // over the command line.
    if (auto set = Locked([](BridgeState& state) { return state.Reachability; })) return *set;
    return AppOptions::Current().Has(OfflineOption) ? NetworkReachability::NotReachable
                                                    : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void NativeBridge::SetInternetReachability(NetworkReachability reachability) {
    // Once set, the value holds until Reset; no argument here hands the choice back to the command
    // line.
    Locked([&](BridgeState& state) { state.Reachability = reachability; });
}

void NativeBridge::OpenURL(std::string_view url) {
    // Stores an owned copy of the text, so the caller's buffer need not outlive the call.
    Locked([&](BridgeState& state) { state.Urls.emplace_back(url); });
    Log::Info("Open URL: " + std::string(url));
}

std::vector<std::string> NativeBridge::OpenedURLs() {
    return Locked([](BridgeState& state) { return state.Urls; });
}

void NativeBridge::Reset() {
    Locked([](BridgeState& state) {
        // Clears the count directly, as ClearRequests would try to take the lock already held
        // here.
        state.Vibrations.Count = 0;
        state.Urls.clear();
        state.Sdk = DesktopSdkVersion;
        state.Reachability.reset();
        state.ServiceMissing = false;
        state.EffectDefaultAmplitude = Vibrator::DefaultAmplitude;
    });
}

} // namespace Engine
