/*
 * Guards a binding's singleton, lazy and unique options: each of these setters asks CanChange
 * first, so a value is stored only while the container is not yet initialized.
 */
#include "framework/container/BindInfoBase.h"

#include "engine/core/Log.h"
#include "framework/container/DIContainer.h"

namespace Corvane::Dependency {

// Only addresses are kept, so the container and both type objects must outlive the binding.
BindInfoBase::BindInfoBase(DIContainer& container, const Engine::Type& serviceType,
                           const Engine::Type& implementationType)
    : _container(&container), _serviceType(&serviceType), _implementationType(&implementationType) {}

bool BindInfoBase::CanChange() const {
    if (!_container->IsInitialized()) return true;
    Engine::Log::Warning("You can't change any settings in BindInfo when DIContainer is locked.");
    return false;
}

void BindInfoBase::SetSingleton(bool value) {
    if (CanChange()) _isSingleton = value;
}

void BindInfoBase::SetLazy(bool value) {
    if (CanChange()) _isLazy = value;
}

void BindInfoBase::SetUnique(bool value) {
    if (CanChange()) _isUnique = value;
}

} // namespace Corvane::Dependency
