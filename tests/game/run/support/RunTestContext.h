#pragma once
// A bare context for the run's controllers: the test binds what the controller under test
// takes, binds the controller, initialises, and sends events through the context as the game
// does. The recorder hears the events a test names, each with the game time it came at.
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/context/ContextBase.h"
#include "framework/popups/IPopupsManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RunTest {

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    Context() { _isAutoInitialize = false; }
    Corvane::Essence::Controller& Root() { return RootController(); }
    std::function<void(Context&)> Bindings;

    template <class T>
    T* Find() {
        for (const auto& child : RootController().Children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }

protected:
    void InstallBindings() override {
        if (Bindings) Bindings(*this);
    }
};

struct Heard {
    std::string Name;
    float Time;
};

// Records the events it was told to listen to.
class Recorder : public Corvane::Essence::Controller {
public:
    explicit Recorder(std::vector<Heard>* heard) : _heard(heard) {}
    void Listen(const Corvane::Essence::CorvaneEvent<>& event, std::string name) {
        AddListener(event, Corvane::Signals::Callback<>([this, name] { _heard->push_back({name, Engine::Time::GameTime()}); }));
    }
    template <class T>
    void Listen(const Corvane::Essence::CorvaneEvent<T>& event, std::string name) {
        AddListener(event, Corvane::Signals::Callback<const T&>(
                               [this, name](const T&) { _heard->push_back({name, Engine::Time::GameTime()}); }));
    }

private:
    std::vector<Heard>* _heard;
};

inline std::vector<std::string> Names(const std::vector<Heard>& heard) {
    std::vector<std::string> names;
    for (const Heard& entry : heard) names.push_back(entry.Name);
    return names;
}

inline int Count(const std::vector<Heard>& heard, const std::string& name) {
    int count = 0;
    for (const Heard& entry : heard) count += entry.Name == name ? 1 : 0;
    return count;
}

// The popups manager as a controller sees it: requests are recorded, the queue is empty until
// the test says otherwise.
class FakePopups : public Corvane::Popups::IPopupsManager {
public:
    std::vector<std::string> Requests;
    bool Empty = true;

    void Clear() override {}
    void ShowPopup(const std::string& type, Engine::AnyRef) override { Requests.push_back(type); }
    void ShowPopupAdditive(const std::string& type, Engine::AnyRef data) override { ShowPopup(type, std::move(data)); }
    bool IsEmpty() const override { return Empty; }
};

} // namespace RunTest
