/*
 * Gives the controller and context tests a shared journal of text lines, two events to dispatch,
 * and controllers and a context that write to the journal from their hooks. A test assigns a
 * script such as OnInit, OnHeard or Install before the hook that calls it can run, drives the
 * tree, and compares the journal with the expected lines. The journal and the events are
 * function-local statics that live across tests, so a test that compares the whole journal has to
 * start from a cleared one. Hooks with a script write their own line first, so lines added by the
 * script follow it.
 */
#pragma once

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "framework/context/Controller.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ContextTest {

using namespace Corvane::Essence;

// Every test controller writes what happens to it here.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Every call returns the same event object, so a listener added in a constructor and a dispatch
// made later by a test refer to one event.
inline CorvaneEvent<>& Ping() {
    static CorvaneEvent<> event;
    return event;
}
inline CorvaneEvent<int>& Score() {
    static CorvaneEvent<int> event;
    return event;
}

// A controller that records its hooks, listens to Ping under its name, and runs the scripts
// the test gives it from its hooks and listener.
class Probe : public Controller, public IUpdatable, public ILateUpdatable, public IFixedUpdatable {
public:
    // Name is read when the event arrives, not here, so a test may rename the probe after
    // construction. Registering in the constructor also puts this listener ahead of the ones a
    // test adds later.
    Probe() { AddListener(Ping(), Corvane::Signals::Callback<>([this] { Heard(); })); }
    std::string Name = "probe";
    std::function<void()> OnHeard;
    std::function<void()> OnInit;
    std::function<void()> OnDisposing;
    std::function<void()> OnPausing;
    // Update and LateUpdate both append here, so a frame that runs both adds two entries.
    std::vector<float> Deltas;
    int FixedCalls = 0;

    void Heard() {
        Journal().push_back(Name + " heard");
        if (OnHeard) OnHeard();
    }
    void Update(float deltaTime) override {
        Journal().push_back(Name + " update");
        Deltas.push_back(deltaTime);
    }
    void LateUpdate(float deltaTime) override {
        Journal().push_back(Name + " late");
        Deltas.push_back(deltaTime);
    }
    void FixedUpdate() override {
        Journal().push_back(Name + " fixed");
        ++FixedCalls;
    }

    // Exposed for the tests.
    using Controller::AddListener;
    using Controller::DelayedCall;
    using Controller::DelayedCallUnscaled;
    using Controller::DispatchEvent;
    using Controller::DispatchEventWithDelay;
    using Controller::LogError;
    using Controller::LogInfo;
    using Controller::LogWarning;
    using Controller::NextFrameCall;
    using Controller::StartCoroutine;
    using Controller::StopAllCoroutines;
    using Controller::StopCoroutine;

protected:
    void OnInitialized() override {
        Journal().push_back(Name + " initialized");
        if (OnInit) OnInit();
    }
    // The flag is recorded to show when the hook runs relative to the change: switching on through
    // SetActive gives "while inactive", because the flag is still the old one, while
    // initialisation gives "while active".
    void OnEnabled() override { Journal().push_back(Name + " enabled " + (IsActive() ? "while active" : "while inactive")); }
    void OnDisabled() override { Journal().push_back(Name + " disabled " + (IsActive() ? "while active" : "while inactive")); }
    void OnDispose() override {
        Journal().push_back(Name + " dispose");
        if (OnDisposing) OnDisposing();
    }
    void OnApplicationPause() override {
        Journal().push_back(Name + " pause");
        if (OnPausing) OnPausing();
    }
    void OnApplicationResume() override { Journal().push_back(Name + " resume"); }
    void OnApplicationQuit() override { Journal().push_back(Name + " quit"); }
};
REFLECT_TYPE(Probe, Corvane::Essence::Controller, Corvane::Essence::IUpdatable, Corvane::Essence::ILateUpdatable,
             Corvane::Essence::IFixedUpdatable);

// Bound controllers, told apart by class; each names itself after its class.
class StartupA : public Probe {
public:
    StartupA() { Name = "A"; }
};
REFLECT_TYPE(StartupA, Probe);
class StartupB : public Probe {
public:
    // The priority is set before the controller has a parent, so it already counts when the
    // controller is first sorted among its siblings.
    StartupB() {
        Name = "B";
        SetEventsPriority(ControllerEventPriority::High);
    }
};
REFLECT_TYPE(StartupB, Probe);
class OnRequest : public Probe {
public:
    OnRequest() { Name = "on request"; }
};
REFLECT_TYPE(OnRequest, Probe);

class Counter {
public:
    Counter() = default;
    int Value = 0;
};
REFLECT_TYPE(Counter);

// A controller with a leading parameter given by its creator and a resolved one.
class Labelled : public Controller {
public:
    Labelled(std::string label, std::shared_ptr<Counter> counter) : Label(std::move(label)), TheCounter(std::move(counter)) {}
    std::string Label;
    std::shared_ptr<Counter> TheCounter;
};
REFLECT_TYPE(Labelled, Corvane::Essence::Controller);

// A context whose bindings the test provides.
class TestContext : public Engine::Behaviour<TestContext, ContextBase> {
public:
    std::function<void(TestContext&)> Install;
    std::function<void()> AfterStartup;
    // With false, the test decides when startup happens by calling Initialize itself, after it has
    // added bindings and controllers.
    void SetAutoInitialize(bool value) { _isAutoInitialize = value; }
    Controller& Root() { return RootController(); }

protected:
    void InstallBindings() override {
        Journal().push_back("install bindings");
        if (Install) Install(*this);
    }
    void OnInitialized() override {
        Journal().push_back("context initialized hook");
        if (AfterStartup) AfterStartup();
    }
    void OnDispose() override { Journal().push_back("context dispose hook"); }
};

} // namespace ContextTest
