/*
 * Extends the container with one static registry of cross-context bindings, shared by all
 * containers of the process. Initialize publishes the marked bindings, lookups consult the
 * registry before the container's own bindings, and Withdraw removes what this container
 * published. The registry holds raw pointers, so entries must be withdrawn before their bindings
 * go away.
 */
#include "framework/container/MvcContainer.h"

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace Corvane::Essence {

namespace {

struct CrossContextEntry {
    Dependency::IBindInfo* Info;
    const MvcContainer* Owner;
};

// Main thread only, like every container.
std::unordered_map<std::type_index, CrossContextEntry>& CrossContextBindings() {
    static std::unordered_map<std::type_index, CrossContextEntry> bindings;
    return bindings;
}

} // namespace

// Runs before the base class frees the bindings; it does nothing if Dispose has already withdrawn
// them.
MvcContainer::~MvcContainer() { Withdraw(); }

size_t MvcContainer::CrossContextBindingCount() { return CrossContextBindings().size(); }

void MvcContainer::Initialize() {
    DIContainer::Initialize();
    auto& shared = CrossContextBindings();
    for (const auto& info : Bindings()) {
        if (!info->IsCrossContext()) continue;
        const Engine::Type& service = info->ServiceType();
        if (shared.contains(service.Id())) {
            throw std::runtime_error("Type " + service.Name() + " already added to cross-context.");
        }
        shared.emplace(service.Id(), CrossContextEntry{info.get(), this});
        // Set inside the loop so that, if a later duplicate throws, the entries already added are
        // still withdrawn.
        _published = true;
    }
}

void MvcContainer::Withdraw() {
    if (!_published) return;
    auto& shared = CrossContextBindings();
    for (auto it = shared.begin(); it != shared.end();) {
        it = it->second.Owner == this ? shared.erase(it) : std::next(it);
    }
    _published = false;
}

void MvcContainer::Dispose() {
    Withdraw();
    DIContainer::Dispose();
}

Dependency::IBindInfo* MvcContainer::GetBindInfo(const Engine::Type& type) {
    auto& shared = CrossContextBindings();
    auto it = shared.find(type.Id());
    // A published binding hides this container's own binding of the same service type.
    if (it != shared.end()) return it->second.Info;
    return DIContainer::GetBindInfo(type);
}

bool MvcContainer::HasBinding(const Engine::Type& type) {
    return CrossContextBindings().contains(type.Id()) || DIContainer::HasBinding(type);
}

Engine::AnyRef MvcContainer::CreateMediator(const Engine::Type& controllerType, const Engine::Type& viewType,
                                            const Engine::AnyRef& view) {
    return Construct(controllerType, [&](size_t, const Engine::Type& declared) {
        // The match is on the exact declared type, so a parameter declared as a base of `viewType`
        // goes to GetInstance.
        return declared == viewType ? view : GetInstance(declared);
    });
}

} // namespace Corvane::Essence
