#pragma once

#include "engine/reflect/TypeOf.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Corvane::Essence {

class ContextBase;

// A feature module: the bindings of one optional part of the game, switched on or off as a
// whole. The composition root binds it with ContextBase::BindFeature<T>() while it installs its
// bindings; the context creates it through its parameterless constructor, gives it the context,
// calls OnFeatureBinded, keeps it for its whole life and then, once, OnFeatureEnabled when
// IsAvailable() is true and OnFeatureDisabled otherwise. Both run while the container is open,
// so they may bind. A module that is not available binds nothing.
class AbstractFeature {
public:
    virtual ~AbstractFeature() = default;
    AbstractFeature(const AbstractFeature&) = delete;
    AbstractFeature& operator=(const AbstractFeature&) = delete;

    // The context that bound the module; throws before it has one.
    ContextBase& Context() const;
    bool HasContext() const { return _context.IsAlive(); }
    void SetContext(ContextBase& context);

    virtual void OnFeatureBinded() {}
    virtual void OnFeatureDisabled() {}
    // Registers the module's bindings: services and models, scene views, controllers, popups.
    virtual void OnFeatureEnabled() = 0;
    // Read once, when the module is bound.
    virtual bool IsAvailable() { return true; }

    // The types the module bound, in the order it bound them, for the composition root's
    // binding log.
    const std::vector<std::string>& BoundTypes() const { return _boundTypes; }

protected:
    AbstractFeature() = default;

    // Records T as bound by the module; call it right after the binding.
    template <class T>
    void Bound() {
        _boundTypes.push_back(Engine::TypeOf<T>().FullName());
    }

private:
    std::vector<std::string> _boundTypes;
    Engine::Handle<ContextBase> _context;
};

} // namespace Corvane::Essence
