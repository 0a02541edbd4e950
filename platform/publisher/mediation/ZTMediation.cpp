/*
 * Forwards the game's ad calls to the current runtime's mediation and supplies the simulated one
 * as the default. Calls go through Instance, so an ad call may be the first use and needs no setup
 * before it. The simulated options are layered: code defaults, then the services file, then the
 * command line, each overriding the one before.
 */
#include "platform/publisher/mediation/ZTMediation.h"

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "platform/publisher/core/ModuleSlot.h"
#include "platform/publisher/mediation/SimulatedMediation.h"
#include "platform/publisher/mediation/SimulatedServicesFile.h"

namespace Zentrio {

IMediation& ZTMediation::Instance() {
    return Detail::CurrentModule<IMediation>([]() -> std::shared_ptr<IMediation> {
        return SimulatedMediation::Create(OptionsFromCommandLine(SimulatedServicesFile::MediationDefaults()));
    });
}

std::shared_ptr<IMediation> ZTMediation::Shared() {
    // Called for its effect: it makes sure the slot holds a mediation before the slot is read.
    Instance();
    return Detail::CurrentSlot<IMediation>().Module;
}

void ZTMediation::Install(std::shared_ptr<IMediation> mediation) { Detail::InstallModule(std::move(mediation)); }

void ZTMediation::ShowRewarded(std::function<void(bool)> callback, const std::string& placement) {
    Engine::Log::Info("[ZTMediation] ShowRewarded " + placement);
    Instance().ShowRewarded(std::move(callback), placement);
}

void ZTMediation::ShowInterstitial(const std::string& placement, std::function<void()> displayed) {
    Engine::Log::Info("[ZTMediation] ShowInterstitial " + placement);
    Instance().ShowInterstitial(placement, std::move(displayed));
}

void ZTMediation::ShowBanner(const std::string& placement) {
    Engine::Log::Info("[ZTMediation] ShowBanner " + placement);
    Instance().ShowBanner(placement);
}

void ZTMediation::HideBanner() {
    Engine::Log::Info("[ZTMediation] HideBanner");
    Instance().HideBanner();
}

// The ranges and words match those ParseMediation accepts for the same settings, so a change to a
// limit belongs in both places.
std::vector<Engine::Option> ZTMediation::CommandLineOptions() {
    using namespace Engine::OptionParsers;
    return {{FillOption, Number("P", 0.0, 1.0), "chance that a simulated ad loads (default from simulated-services.json)"},
            {LatencyOption, Number("S", 0.0, 600.0), "seconds a simulated ad takes to load"},
            {DurationOption, Number("S", 0.0, 600.0), "seconds a simulated full-screen ad lasts"},
            {OutcomeOption, OneOf({"watched", "closed", "failed"}), "how every simulated full-screen ad ends"}};
}

// Works on its own copy and changes only what was given: with AdDuration 5 from the file,
// "--ads-duration 10" yields 10 and the other fields stay. The initialization delay, retry delay
// and revenue range have no option here.
SimulatedMediationOptions ZTMediation::OptionsFromCommandLine(SimulatedMediationOptions options) {
    const Engine::AppOptions& current = Engine::AppOptions::Current();
    if (auto fill = current.DoubleValue(FillOption)) options.FillChance = *fill;
    if (auto latency = current.DoubleValue(LatencyOption)) options.LoadLatency = *latency;
    if (auto duration = current.DoubleValue(DurationOption)) options.AdDuration = *duration;
    // A word other than "closed" or "failed" becomes Watched; the option's row lists the three
    // accepted words.
    if (auto outcome = current.Value(OutcomeOption)) {
        if (*outcome == "closed") options.Outcome = SimulatedAdOutcome::Closed;
        else if (*outcome == "failed") options.Outcome = SimulatedAdOutcome::Failed;
        else options.Outcome = SimulatedAdOutcome::Watched;
    }
    return options;
}

} // namespace Zentrio
