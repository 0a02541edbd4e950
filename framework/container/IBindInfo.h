/*
 * Declares what containers and binders need from a binding: obtaining an instance, and reading or
 * changing its options.
 */
#pragma once

#include "engine/reflect/AnyRef.h"
#include "engine/reflect/Type.h"

namespace Corvane::Dependency {

// One binding of a container.
class IBindInfo {
public:
    virtual ~IBindInfo() = default;
    virtual Engine::AnyRef GetInstance() = 0;
    // An implementation may refuse arguments by throwing, as BindInfoUntyped does.
    virtual Engine::AnyRef GetInstance(const Engine::AnyRefs& parameters) = 0;
    virtual void SetSingleton(bool value) = 0;
    virtual void SetLazy(bool value) = 0;
    virtual void SetUnique(bool value) = 0;
    // One-way: this interface has no call that takes it back.
    virtual void CrossContext() = 0;
    virtual const Engine::Type& ServiceType() const = 0;
    virtual const Engine::Type& ImplementationType() const = 0;
    virtual bool IsSingleton() const = 0;
    virtual bool IsUnique() const = 0;
    virtual bool IsLazy() const = 0;
    virtual bool IsCrossContext() const = 0;
};

} // namespace Corvane::Dependency
