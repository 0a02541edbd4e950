#pragma once

#include "framework/context/ContextBase.h"

namespace Game {

// The context "Main" holds while the game's composition root is not in it: it binds nothing.
class StartupContext : public Engine::Behaviour<StartupContext, Corvane::Essence::ContextBase> {
protected:
    void InstallBindings() override {}
};

} // namespace Game
