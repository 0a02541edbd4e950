#pragma once

#include "framework/container/DIBinder.h"
#include "framework/container/IBindInfo.h"

namespace Corvane::Dependency {

class DIContainer;

// The state every binding shares: its types, its options and the binder that sets them. Option
// changes after the container is locked log a warning and change nothing.
class BindInfoBase : public IBindInfo {
public:
    BindInfoBase(DIContainer& container, const Engine::Type& serviceType, const Engine::Type& implementationType);
    BindInfoBase(const BindInfoBase&) = delete;
    BindInfoBase& operator=(const BindInfoBase&) = delete;

    void SetSingleton(bool value) override;
    void SetLazy(bool value) override;
    void SetUnique(bool value) override;
    void CrossContext() override { _isCrossContext = true; }

    const Engine::Type& ServiceType() const override { return *_serviceType; }
    const Engine::Type& ImplementationType() const override { return *_implementationType; }
    bool IsSingleton() const override { return _isSingleton; }
    // A binding that builds a new instance for every request is never unique.
    bool IsUnique() const override { return _isUnique && _isSingleton; }
    bool IsLazy() const override { return _isLazy; }
    bool IsCrossContext() const override { return _isCrossContext; }

    DIBinder& Binder() { return _binder; }

protected:
    // False (after the warning) when the container is locked.
    bool CanChange() const;
    DIContainer& Container() const { return *_container; }

    DIContainer* _container;
    const Engine::Type* _serviceType;
    const Engine::Type* _implementationType;
    bool _isSingleton = true;
    bool _isLazy = false;
    bool _isCrossContext = false;
    bool _isUnique = false;

private:
    DIBinder _binder{*this};
};

} // namespace Corvane::Dependency
