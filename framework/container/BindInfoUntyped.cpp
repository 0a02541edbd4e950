/*
 * Wraps an already built object as a singleton, non-lazy binding, and refuses creation arguments
 * and attempts to change those two flags.
 */
#include "framework/container/BindInfoUntyped.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace Corvane::Dependency {

// The type is read through the instance before the move into _instance, so the caller must refuse
// an empty instance beforehand.
BindInfoUntyped::BindInfoUntyped(DIContainer& container, Engine::AnyRef instance)
    : BindInfoBase(container, *instance.GetType(), *instance.GetType()), _instance(std::move(instance)) {
    _isSingleton = true;
    _isLazy = false;
}

Engine::AnyRef BindInfoUntyped::GetInstance(const Engine::AnyRefs&) {
    throw std::runtime_error("Can't create untyped instance with parameters.");
}

void BindInfoUntyped::SetSingleton(bool value) {
    if (!CanChange()) return;
    if (!value) Engine::Log::Warning("You can't use multiply instances for service type " + _serviceType->FullName() + ".");
}

void BindInfoUntyped::SetLazy(bool value) {
    if (!CanChange()) return;
    if (!value) Engine::Log::Warning("Service with type " + _serviceType->FullName() + " is always initialized.");
}

} // namespace Corvane::Dependency
