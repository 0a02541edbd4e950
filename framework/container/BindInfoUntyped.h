#pragma once

#include "framework/container/BindInfoBase.h"

namespace Corvane::Dependency {

// A binding that holds one existing object, under the object's own run-time class. Its
// singleton and lazy flags never change.
class BindInfoUntyped : public BindInfoBase {
public:
    BindInfoUntyped(DIContainer& container, Engine::AnyRef instance);

    Engine::AnyRef GetInstance() override { return _instance; }
    // Raises "Can't create untyped instance with parameters.".
    Engine::AnyRef GetInstance(const Engine::AnyRefs& parameters) override;
    // false logs "You can't use multiply instances for service type {0}."
    void SetSingleton(bool value) override;
    // false logs "Service with type {0} is always initialized."
    void SetLazy(bool value) override;

protected:
    Engine::AnyRef _instance;
};

template <class... T>
class BindInfoInstance;

// The object under its own run-time class (not under T).
template <class T>
class BindInfoInstance<T> : public BindInfoUntyped {
public:
    BindInfoInstance(DIContainer& container, Engine::AnyRef instance) : BindInfoUntyped(container, std::move(instance)) {}
};

// The object under the service type T, as a TImpl.
template <class T, class TImpl>
class BindInfoInstance<T, TImpl> : public BindInfoUntyped {
public:
    BindInfoInstance(DIContainer& container, Engine::AnyRef instance) : BindInfoUntyped(container, std::move(instance)) {
        _serviceType = &Engine::TypeOf<T>();
        _implementationType = &Engine::TypeOf<TImpl>();
    }
};

} // namespace Corvane::Dependency
