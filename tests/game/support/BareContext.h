#pragma once
// A context with no bindings of its own: a test makes the controllers it checks, hangs them under
// the root and initialises it when it chooses (it never initialises by itself); events go out
// through the context as in the game.
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"

#include <memory>
#include <utility>
#include <vector>

namespace TestSupport {

class BareContext : public Engine::Behaviour<BareContext, Corvane::Essence::ContextBase> {
public:
    BareContext() { _isAutoInitialize = false; }

    void Add(std::shared_ptr<Corvane::Essence::Controller> controller) { RootController().AddController(std::move(controller)); }
    // Hangs the controllers under the root, in order, and initialises.
    void Run(std::vector<std::shared_ptr<Corvane::Essence::Controller>> controllers) {
        for (auto& controller : controllers) Add(std::move(controller));
        Initialize();
    }
    // One controller (a template, so a braced list still means the list above).
    template <class T>
    void Run(std::shared_ptr<T> controller) {
        Add(std::move(controller));
        Initialize();
    }
    Corvane::Essence::Controller& Root() { return RootController(); }

protected:
    void InstallBindings() override {}
};

} // namespace TestSupport
