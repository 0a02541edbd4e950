#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Engine {
class GameObject;
class Label;
} // namespace Engine

namespace Zentrio {

class SimulatedMediation;

// The simulated full-screen ad as the window shows it: a dark panel over everything, the ad's
// kind and placement, a countdown of the seconds left and a close box in the top right corner.
// A press on the close box ends the ad early (a rewarded ad then ends closed, without its
// reward). The panel swallows every press while it shows, as a real full-screen ad does. Its
// canvas lives in DontDestroyOnLoad; the panel hides itself once its mediation shows nothing.
class SimulatedAdPanel : public Engine::Behaviour<SimulatedAdPanel> {
public:
    static constexpr const char* PanelName = "SimulatedAd";
    static constexpr const char* CloseBoxName = "AdCloseBox";
    static constexpr const char* CountdownName = "AdCountdown";
    // Above every canvas of the game (its loaders draw at a few hundred).
    static constexpr int SortingOrder = 30000;

    SimulatedAdPanel() = default;
    SimulatedAdPanel(const SimulatedAdPanel&) = delete;

    // The panel of the given mediation, built on its first call.
    static SimulatedAdPanel& For(const std::shared_ptr<SimulatedMediation>& mediation);

    // Brings the panel up to date with the ad on screen at once (it also follows every frame).
    void Refresh();
    bool IsShown() const;
    // The countdown's text ("Ad 3", "Rewarded ad 2").
    std::string CountdownText() const;

    void Update() override;

private:
    void Build();
    void Close();

    std::weak_ptr<SimulatedMediation> _mediation;
    Engine::Handle<Engine::GameObject> _panel;
    Engine::Handle<Engine::Label> _title;
    Engine::Handle<Engine::Label> _countdown;
};

} // namespace Zentrio
