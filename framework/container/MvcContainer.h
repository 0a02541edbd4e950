#pragma once

#include "framework/container/DIContainer.h"

namespace Corvane::Essence {

// The container of a context: a DIContainer with the process-wide registry of cross-context
// bindings (published when it locks, withdrawn when it is disposed, looked up first by every
// context) and the building of mediator controllers.
class MvcContainer : public Dependency::DIContainer {
public:
    MvcContainer() = default;
    ~MvcContainer() override;

    void Initialize() override;
    void Dispose() override;
    bool HasBinding(const Engine::Type& type) override;
    using DIContainer::HasBinding;

    // Builds a controller whose constructor parameters declared exactly as `viewType` receive
    // `view`; every other parameter is resolved from the container.
    Engine::AnyRef CreateMediator(const Engine::Type& controllerType, const Engine::Type& viewType,
                                  const Engine::AnyRef& view);

    // The number of cross-context bindings published by all containers of the process.
    static size_t CrossContextBindingCount();

protected:
    Dependency::IBindInfo* GetBindInfo(const Engine::Type& type) override;

private:
    void Withdraw();
    bool _published = false;
};

} // namespace Corvane::Essence
