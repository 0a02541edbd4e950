#pragma once

#include "engine/reflect/Type.h"

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

template <class T>
struct TypeTag {
    using type = T;
};

namespace Detail {
// A class is declared when REFLECT_TYPE / REFLECT_INTERFACE gave it a ReflectTypeOf overload in
// its namespace (found by argument-dependent lookup through TypeTag<T>).
template <class T>
concept DeclaredType = requires {
    { ReflectTypeOf(TypeTag<T>{}) } -> std::same_as<const Type&>;
};
template <class T>
concept DeclaredInterface = requires {
    requires ReflectIsInterface(TypeTag<T>{});
};
} // namespace Detail

// The registry's Type of a class known at compile time.
template <class T>
const Type& TypeOf() {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (Detail::DeclaredType<U>) {
        return ReflectTypeOf(TypeTag<U>{});
    } else {
        static const Type& type = Type::Get(typeid(U));
        return type;
    }
}

// The registry index of a class known at compile time (Type::Index), read once per class.
template <class T>
uint32_t TypeIndexOf() {
    static const uint32_t index = TypeOf<T>().Index();
    return index;
}

// The run-time class of an object (its most derived class for a polymorphic class).
template <class T>
const Type& TypeOfInstance(const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        const std::type_info& info = typeid(object);
        if (info == typeid(T)) return TypeOf<T>();
        return Type::Get(info);
    } else {
        (void)object;
        return TypeOf<T>();
    }
}

} // namespace Engine
