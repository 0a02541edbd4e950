#pragma once

#include "framework/container/BindInfoBase.h"

#include <functional>

namespace Corvane::Dependency {

// A binding that builds its instances: through the implementation's constructor (Bind<T>,
// Bind<T,TImpl>) or through caller-given functions. A singleton caches its first instance for
// plain requests; a cached instance that was disposed is let go and the next request builds
// a new one. A request with arguments always builds a new instance and caches nothing.
class BindInfoFactoryBase : public BindInfoBase {
public:
    using FactoryA = std::function<Engine::AnyRef()>;
    using FactoryB = std::function<Engine::AnyRef(const Engine::AnyRefs&)>;

    BindInfoFactoryBase(DIContainer& container, const Engine::Type& serviceType,
                        const Engine::Type& implementationType, FactoryA factoryA, FactoryB factoryB);

    Engine::AnyRef GetInstance() override;
    Engine::AnyRef GetInstance(const Engine::AnyRefs& parameters) override;
    // The cached singleton, if any.
    const Engine::AnyRef& CachedInstance() const { return _instance; }

private:
    FactoryA _factoryA;
    FactoryB _factoryB;
    Engine::AnyRef _instance;
};

template <class... T>
class BindInfoFactory;

// Factory binding of T under T.
template <class T>
class BindInfoFactory<T> : public BindInfoFactoryBase {
public:
    BindInfoFactory(DIContainer& container, FactoryA factoryA, FactoryB factoryB)
        : BindInfoFactoryBase(container, Engine::TypeOf<T>(), Engine::TypeOf<T>(), std::move(factoryA),
                              std::move(factoryB)) {}
};

// Factory binding of TImpl under the service type T.
template <class T, class TImpl>
class BindInfoFactory<T, TImpl> : public BindInfoFactoryBase {
public:
    BindInfoFactory(DIContainer& container, FactoryA factoryA, FactoryB factoryB)
        : BindInfoFactoryBase(container, Engine::TypeOf<T>(), Engine::TypeOf<TImpl>(), std::move(factoryA),
                              std::move(factoryB)) {}
};

} // namespace Corvane::Dependency
