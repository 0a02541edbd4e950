#pragma once

#include "engine/scene/SystemRegistry.h"
#include "engine/scene/World.h"

#include <memory>
#include <utility>

namespace Zentrio::Detail {

// Where the current runtime keeps one module of the publisher kit: each runtime has its own, so
// a test that makes a fresh runtime gets fresh modules.
template <class Interface>
struct ModuleSlot {
    std::shared_ptr<Interface> Module;
};

// The slot of the current runtime; code that runs without a runtime shares one process-wide slot.
template <class Interface>
ModuleSlot<Interface>& CurrentSlot() {
    if (Engine::World* world = Engine::World::TryCurrent()) return world->Systems().GetOrAdd<ModuleSlot<Interface>>();
    static ModuleSlot<Interface> withoutRuntime;
    return withoutRuntime;
}

// The runtime's module, made by makeDefault on first use.
template <class Interface, class MakeDefault>
Interface& CurrentModule(MakeDefault&& makeDefault) {
    auto& slot = CurrentSlot<Interface>();
    if (!slot.Module) slot.Module = std::forward<MakeDefault>(makeDefault)();
    return *slot.Module;
}

// Replaces the runtime's module (tests, or another implementation).
template <class Interface>
void InstallModule(std::shared_ptr<Interface> module) {
    CurrentSlot<Interface>().Module = std::move(module);
}

} // namespace Zentrio::Detail
