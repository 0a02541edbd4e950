#pragma once

#include "platform/publisher/core/ListenerTable.h"
#include "platform/publisher/mediation/IMediation.h"
#include "platform/publisher/mediation/ZTMediationSettings.h"

#include "engine/scene/Object.h"

#include <functional>
#include <vector>
#include <map>
#include <memory>
#include <optional>

namespace Zentrio {

// How a simulated full-screen ad ends: watched to the end, closed early by the player, or failed
// to show.
enum class SimulatedAdOutcome { Watched, Closed, Failed };

// Whether a shown ad puts its placeholder panel (SimulatedAdPanel) on the screen: where a window
// draws the frames (the game's default), always (tests of the panel), or never.
enum class SimulatedAdPanelMode { WhenDrawn, Always, Never };

// The knobs of the simulated mediation. Times are seconds of the frame clock (unscaled).
struct SimulatedMediationOptions {
    double InitDelay = 0.5;
    double FillChance = 0.9;  // chance that a load gets an ad
    double LoadLatency = 1.0; // from a load request to its result
    double RetryDelay = 2.0;  // after a failed load
    double AdDuration = 5.0;  // of a rewarded or interstitial ad; closed early: half of it
    SimulatedAdOutcome Outcome = SimulatedAdOutcome::Watched;
    double RevenueMin = 0.002;
    double RevenueMax = 0.02;
    SimulatedAdPanelMode Panel = SimulatedAdPanelMode::WhenDrawn;
};

// The mediation without a network: it initialises after InitDelay; then each ad unit loads with
// FillChance after LoadLatency (a failed load is reported and retried after RetryDelay). A shown
// ad lasts AdDuration and ends as Outcome says (an interstitial ends closed, or failed to
// display); in the window the ad is a placeholder panel with a countdown and a close box
// (SimulatedAdPanel), headless it only lasts its length on the frame clock; every report is delivered at a frame of the current runtime, and draws use the
// engine's global generator, so a seeded run repeats. Without a runtime, Advance drives it.
class SimulatedAdPanel;

class SimulatedMediation : public IMediation, public std::enable_shared_from_this<SimulatedMediation> {
public:
    static std::shared_ptr<SimulatedMediation> Create(SimulatedMediationOptions options = {},
                                                      const ZTMediationSettings& settings = ZTMediationSettings::Instance());

    void ShowRewarded(std::function<void(bool)> callback, const std::string& placement) override;
    void ShowInterstitial(const std::string& placement, std::function<void()> displayed) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;

    bool IsInitialized() const override { return _initialized; }
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    BannerState Banner() const override { return _banner; }
    int AddInitializedListener(std::function<void(bool)> listener) override { return _initializedListeners.Add(std::move(listener)); }
    void RemoveInitializedListener(int id) override { _initializedListeners.Remove(id); }

    const SimulatedMediationOptions& Options() const { return _options; }
    // The full-screen ad on screen, if any: its placement and the seconds left.
    bool IsShowingAd() const { return _showing.has_value(); }
    bool IsShowingRewarded() const { return _showing && _showing->AdKind == Kind::Rewarded; }
    std::string ShowingPlacement() const { return _showing ? _showing->Placement : std::string(); }
    double ShowingSecondsLeft() const { return _showing ? _showing->Left : 0.0; }
    // The player presses the close box of the ad on screen (a rewarded ad not yet watched ends
    // closed, without its reward).
    void CloseShowingAd();

    // The panel on the screen for the ads of this mediation, once one was shown with a panel.
    SimulatedAdPanel* Panel() const { return _panel.Get(); }

    // Moves the simulation on by the given seconds and delivers what is due.
    void Advance(double seconds);

private:
    enum class Kind { Rewarded, Interstitial };
    struct Unit {
        std::string Id;
        bool Loaded = false;
        double Wait = -1.0; // until the running load ends; negative: not loading
    };
    struct Showing {
        Kind AdKind;
        std::string Placement;
        double Left = 0.0;
        bool EndsWatched = true;
        std::function<void(bool)> Callback;
    };

    SimulatedMediation(SimulatedMediationOptions options, const ZTMediationSettings& settings);
    void StartTicking();
    void Initialize();
    void StartLoad(Unit& unit);
    void Tick(Unit& unit, Kind kind, double seconds);
    void EndShowing(bool watched);
    void ShowPanel();
    ZTAdInfo Info(const std::string& unitId, const std::string& placement) const;
    Unit* Find(Kind kind) { return kind == Kind::Rewarded ? &_rewarded : &_interstitial; }

    SimulatedMediationOptions _options;
    Unit _rewarded;
    Unit _interstitial;
    std::string _bannerUnit;
    double _elapsed = 0.0;
    bool _initialized = false;
    BannerState _banner = BannerState::Hidden;
    std::optional<Showing> _showing;
    std::vector<std::function<void()>> _due; // reports for the next frame
    Detail::ListenerTable _initializedListeners;
    Engine::Handle<SimulatedAdPanel> _panel;
};

} // namespace Zentrio
