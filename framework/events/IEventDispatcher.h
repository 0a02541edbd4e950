#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/events/CorvaneEvent.h"

#include <type_traits>

namespace Corvane::Essence {

// The entry of event dispatch, implemented by ContextBase; bound in the container so that plain
// services can dispatch events.
class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    virtual void DispatchEvent(const CorvaneEvent<>& event) = 0;
    template <class T>
    void DispatchEvent(const CorvaneEvent<T>& event, const std::type_identity_t<T>& value) {
        DispatchEventValue(event, &value);
    }
    // The typed dispatch with the value behind a pointer to the event's T.
    virtual void DispatchEventValue(const CorvaneEventBase& event, const void* value) = 0;
};
REFLECT_INTERFACE(IEventDispatcher);

} // namespace Corvane::Essence
