#pragma once
// A bare context for the sun and slow-motion controllers: the test makes its controller, hangs it
// under the root and initialises; events go out through the context as in the game.
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"

#include <memory>

namespace SunTest {

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    Context() { _isAutoInitialize = false; }
    void Run(std::shared_ptr<Corvane::Essence::Controller> controller) {
        RootController().AddController(std::move(controller));
        Initialize();
    }

protected:
    void InstallBindings() override {}
};

} // namespace SunTest
