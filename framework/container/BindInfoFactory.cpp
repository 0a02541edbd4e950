/*
 * Serves requests from two stored functions: plain ones use the first, with a cache in front when
 * the binding is a singleton, and ones with arguments go straight to the second.
 */
#include "framework/container/BindInfoFactory.h"

#include "framework/container/DIContainer.h"
#include "framework/container/IDisposable.h"

#include <stdexcept>

namespace Corvane::Dependency {

BindInfoFactoryBase::BindInfoFactoryBase(DIContainer& container, const Engine::Type& serviceType,
                                         const Engine::Type& implementationType, FactoryA factoryA,
                                         FactoryB factoryB)
    : BindInfoBase(container, serviceType, implementationType),
      _factoryA(std::move(factoryA)),
      _factoryB(std::move(factoryB)) {
    _isSingleton = true;
    // Replaces the base default of false; SetLazy can still change it until the container is
    // locked.
    _isLazy = true;
}

Engine::AnyRef BindInfoFactoryBase::GetInstance() {
    if (!_isSingleton) return _factoryA();
    if (_instance) {
        // An instance without IDisposable can't report disposal, so it stays cached.
        const IDisposable* disposable = _instance.Get<IDisposable>();
        if (!disposable || !disposable->IsDisposed()) return _instance;
        // Kept until nothing can be running in it any more.
        Container().Retire(std::move(_instance));
        _instance = nullptr;
    }
    // Stored only once made: if the factory throws, the cache stays empty and the next request
    // tries again.
    Engine::AnyRef made = _factoryA();
    _instance = made;
    return made;
}

Engine::AnyRef BindInfoFactoryBase::GetInstance(const Engine::AnyRefs& parameters) {
    if (!_factoryB) throw std::runtime_error("Binding of " + _serviceType->FullName() + " can't create with parameters.");
    return _factoryB(parameters);
}

} // namespace Corvane::Dependency
