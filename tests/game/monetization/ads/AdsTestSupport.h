/*
 * Gives the ad tests their shared parts: a simulated mediation with fixed timings, a popup manager
 * that records what it is asked to show, and a helper that makes a bare context to run controllers
 * in. InstallMediation installs the mediation for the code under test and also returns it, so that
 * a test can read its state or fire its callbacks.
 */
#pragma once

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "tests/game/support/BareContext.h"
#include "framework/popups/IPopupsManager.h"
#include "platform/publisher/mediation/SimulatedMediation.h"
#include "platform/publisher/mediation/ZTMediation.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace AdsTest {

// A mediation that always fills: initialised after 0.5 s, each ad loaded 1 s later, 2 s long
// (at 60 frames a second: 30, 60 and 120 frames).
inline std::shared_ptr<Zentrio::SimulatedMediation> InstallMediation(
    Zentrio::SimulatedAdOutcome outcome = Zentrio::SimulatedAdOutcome::Watched, double fill = 1.0) {
    Zentrio::SimulatedMediationOptions options;
    options.InitDelay = 0.5;
    options.FillChance = fill;
    options.LoadLatency = 1.0;
    options.AdDuration = 2.0;
    options.Outcome = outcome;
    auto mediation = Zentrio::SimulatedMediation::Create(options);
    Zentrio::ZTMediation::Install(mediation);
    return mediation;
}

class FakePopups : public Corvane::Popups::IPopupsManager {
public:
    struct Request {
        std::string Type;
        Engine::AnyRef Data;
        bool Additive;
    };
    std::vector<Request> Requests;

    // Does nothing, so recorded requests stay and IsEmpty remains false after the first one.
    void Clear() override {}
    // The flag is the only trace of which call was made: false here, true from ShowPopupAdditive.
    void ShowPopup(const std::string& type, Engine::AnyRef data) override { Requests.push_back({type, std::move(data), false}); }
    void ShowPopupAdditive(const std::string& type, Engine::AnyRef data) override {
        Requests.push_back({type, std::move(data), true});
    }
    bool IsEmpty() const override { return Requests.empty(); }
};

using Context = TestSupport::BareContext;

inline Context* MakeContext() { return Engine::GameObject::Create("Context")->AddComponent<Context>(); }

} // namespace AdsTest
