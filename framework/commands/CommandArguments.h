#pragma once

#include "engine/reflect/AnyRef.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Corvane::Essence {

namespace Detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
} // namespace Detail

// One leading constructor argument of a command: an AnyRef as it is, a std::shared_ptr shared,
// a text literal as a std::string, any other value boxed (copied). A scene component is passed
// as Engine::AnyRef::Unowned(component).
template <class A>
Engine::AnyRef CommandArgument(A&& argument) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, Engine::AnyRef>) {
        return std::forward<A>(argument);
    } else if constexpr (Detail::IsSharedPtr<D>::value) {
        return Engine::AnyRef(std::forward<A>(argument));
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return Engine::AnyRef::Box(std::string(argument));
    } else {
        return Engine::AnyRef::Box(std::forward<A>(argument));
    }
}

template <class... Args>
Engine::AnyRefs CommandArguments(Args&&... arguments) {
    Engine::AnyRefs list;
    list.reserve(sizeof...(Args));
    (list.push_back(CommandArgument(std::forward<Args>(arguments))), ...);
    return list;
}

} // namespace Corvane::Essence
