/*
 * Reports consent once, either inside Create(), from a frame step that adds up unscaled time, or
 * through a direct Initialize() call.
 */
#include "platform/publisher/consent/SimulatedConsentModule.h"

#include "engine/core/Log.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Zentrio {

std::shared_ptr<SimulatedConsentModule> SimulatedConsentModule::Create(double delaySeconds) {
    auto module = std::shared_ptr<SimulatedConsentModule>(new SimulatedConsentModule(delaySeconds));
    // With delay 0 the report happens before a listener can be added, so callers must check
    // IsInitialized() first.
    if (delaySeconds == 0.0) module->Initialize();
    else if (delaySeconds > 0.0) module->StartCounting();
    return module;
}

void SimulatedConsentModule::StartCounting() {
    Engine::World* world = Engine::World::TryCurrent();
    if (!world) return; // without a runtime nothing counts: Initialize() reports
    auto& systems = world->Systems();
    // The callback needs its own id to unregister, but the id is known only after Register
    // returns, hence the shared integer.
    auto id = std::make_shared<int>(0);
    *id = systems.Register(Engine::FramePhase::FrameStart, "Zentrio consent",
                           [weak = weak_from_this(), id] {
                               auto module = weak.lock();
                               if (module && !module->_initialized) {
                                   module->_elapsed += Engine::Time::UnscaledDeltaTime();
                                   // The tolerance absorbs rounding: ten steps of 0.1 add up to
                                   // slightly less than 1.0 and would otherwise cost an extra
                                   // frame.
                                   if (module->_elapsed + 1e-9 < module->_delay) return;
                                   module->Initialize();
                               }
                               Engine::SystemRegistry::Current().Unregister(*id);
                           });
}

void SimulatedConsentModule::Initialize() {
    if (_initialized) return;
    // Set before the listeners run, so one that calls Initialize() again does not start a second
    // report.
    _initialized = true;
    Engine::Log::Info("Zentrio: consent module initialized");
    _listeners.Invoke(true, "consent");
}

} // namespace Zentrio
