/*
 * Gives components access to their owner's name, tag and transform, and decides when they count as
 * active. A component may have no owner yet, which most queries here answer with an empty or false
 * result. Enabling and disabling reach the world only while the owner is active in the hierarchy.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Engine {
namespace {
// Name and Tag return references, so the fallback must outlive the call.
const std::string kEmpty;
}

Component::~Component() = default;

// Needs an owner, unlike the queries below.
Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
const std::string& Component::Name() const { return _gameObject ? _gameObject->Name() : kEmpty; }
const std::string& Component::Tag() const { return _gameObject ? _gameObject->Tag() : kEmpty; }
bool Component::CompareTag(std::string_view tag) const { return _gameObject && _gameObject->CompareTag(tag); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroying && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    // A Transform is always enabled.
    if (_gameObject ? &_gameObject->GetTransform() == this : dynamic_cast<Transform*>(this) != nullptr) return;
    if (_enabled == enabled || _destroying) return;
    // Stored before the world is told, so code run by Wake or Sleep already sees the new state. On
    // an inactive object only the flag changes.
    _enabled = enabled;
    if (!_gameObject || !_gameObject->ActiveInHierarchy()) return;
    World& world = World::Current();
    if (enabled) world.Wake(*this);
    else world.Sleep(*this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free. If it fails, the mangled
    // name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string Component::RoutineHostDescription() const { return TypeName() + " on '" + Name() + "'"; }

bool Component::CanStartCoroutines(std::string& reason) const {
    // The enabled flag is not consulted: a disabled component on an active object can still start
    // coroutines.
    if (_gameObject && _gameObject->ActiveInHierarchy() && !_destroying) return true;
    reason = "Coroutine couldn't be started because the game object '" + Name() + "' is inactive!";
    return false;
}

} // namespace Engine
