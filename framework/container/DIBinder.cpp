/*
 * Turns each fluent option into a call on the binding record it points at and returns itself for
 * chaining. Unique and cross-context exclude each other, so whichever is requested second throws.
 */
#include "framework/container/DIBinder.h"

#include "framework/container/IBindInfo.h"

#include <stdexcept>

namespace Corvane::Dependency {

IBinder& DIBinder::AsSingle() {
    _bindInfo->SetSingleton(true);
    return *this;
}

IBinder& DIBinder::AsMultiply() {
    _bindInfo->SetSingleton(false);
    return *this;
}

IBinder& DIBinder::Lazy() {
    _bindInfo->SetLazy(true);
    return *this;
}

IBinder& DIBinder::NonLazy() {
    _bindInfo->SetLazy(false);
    return *this;
}

IBinder& DIBinder::ForAnyHolders() {
    _bindInfo->SetUnique(false);
    return *this;
}

IBinder& DIBinder::ForUniqueHolder() {
    // The check precedes the write, so a refused call leaves the record as it was.
    if (_bindInfo->IsCrossContext()) throw std::runtime_error("Cross-context binding can't be unique.");
    _bindInfo->SetUnique(true);
    return *this;
}

IInstanceBinder& DIBinder::CrossContext() {
    if (_bindInfo->IsUnique()) throw std::runtime_error("Unique binding can't be cross-context.");
    _bindInfo->CrossContext();
    return *this;
}

} // namespace Corvane::Dependency
