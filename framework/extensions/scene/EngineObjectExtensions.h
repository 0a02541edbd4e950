#pragma once

#include "engine/scene/Object.h"

namespace Corvane::Extensions {

// Reference tests alone: a destroyed object that is still referenced counts as not null. To know
// whether an object still exists, ask its handle (Handle::IsAlive).
class EngineObjectExtensions {
public:
    static bool IsNull(const Engine::Object* object) { return object == nullptr; }
    static bool IsNotNull(const Engine::Object* object) { return object != nullptr; }
    template <class T>
    static bool IsNull(const Engine::Handle<T>& object) {
        return !object.IsAssigned();
    }
    template <class T>
    static bool IsNotNull(const Engine::Handle<T>& object) {
        return object.IsAssigned();
    }
};

} // namespace Corvane::Extensions
