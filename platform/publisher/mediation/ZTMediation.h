#pragma once

#include "engine/app/OptionTable.h"
#include "platform/publisher/mediation/IMediation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zentrio {

struct SimulatedMediationOptions;

// The publisher kit's ads entry. The mediation of the current runtime is by default the simulated
// one, with the settings of the command line (below). Every show is logged
// ("[ZTMediation] ShowRewarded ReviveOnTrack").
class ZTMediation {
public:
    static void ShowRewarded(std::function<void(bool)> callback, const std::string& placement);
    static void ShowInterstitial(const std::string& placement, std::function<void()> displayed = {});
    static void ShowBanner(const std::string& placement);
    static void HideBanner();
    static ZTMediationCallbacks& Callbacks() { return Instance().Callbacks; }

    static IMediation& Instance();
    // The same, shared: listeners keep it weakly to unsubscribe only from a live mediation.
    static std::shared_ptr<IMediation> Shared();
    static void Install(std::shared_ptr<IMediation> mediation);

    static constexpr const char* FillOption = "--ads-fill";
    static constexpr const char* LatencyOption = "--ads-latency";
    static constexpr const char* DurationOption = "--ads-duration";
    static constexpr const char* OutcomeOption = "--ads-outcome";
    // The rows of the simulated mediation for the executable's option table.
    static std::vector<Engine::Option> CommandLineOptions();
    // The given defaults with what the current command line sets.
    static SimulatedMediationOptions OptionsFromCommandLine(SimulatedMediationOptions defaults);
};

// The mediation manager: ads can be shown once it is initialised.
class ZTMediationManager {
public:
    static bool isInitialized() { return ZTMediation::Instance().IsInitialized(); }
};

// The mediation library under the SDK: readiness per ad unit and the initialised event.
class ZTMediationLibrary {
public:
    static bool IsInitialized() { return ZTMediation::Instance().IsInitialized(); }
    static bool IsRewardedAdReady(const std::string& adUnitId) { return ZTMediation::Instance().IsRewardedAdReady(adUnitId); }
    static bool IsInterstitialReady(const std::string& adUnitId) { return ZTMediation::Instance().IsInterstitialReady(adUnitId); }
    static int AddInitializedListener(std::function<void(bool)> listener) {
        return ZTMediation::Instance().AddInitializedListener(std::move(listener));
    }
    static void RemoveInitializedListener(int id) { ZTMediation::Instance().RemoveInitializedListener(id); }
};

} // namespace Zentrio
