#pragma once

// The type registry's declarations. Right after a class, in the class's own namespace:
//
//     class HeroController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable { ... };
//     REFLECT_TYPE(HeroController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);
//
//     class IUpdatable { ... };
//     REFLECT_INTERFACE(IUpdatable);
//
// The first argument is the class as named in its namespace (a plain identifier), then the
// supertypes it derives from directly and wants known: at most one base class, any number of
// interfaces (themselves declared with REFLECT_INTERFACE). The full dotted name comes from the
// C++ namespaces ("Game.Run.HeroController").
//
// The single public constructor is found without being written down: the class must be
// constructible from exactly one number of injected arguments. Parameters may be
// std::shared_ptr<X>, std::weak_ptr<X>, X*, X& / const X& or a copyable value X; each is
// resolved by the X it names, left to right.

#include "engine/reflect/AnyRef.h"
#include "engine/reflect/Type.h"
#include "engine/reflect/TypeOf.h"

#include <any>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#define REFLECT_TYPE(Class, ...)                                                                   \
    inline const ::Engine::Type& ReflectTypeOf(::Engine::TypeTag<Class>) {                         \
        return ::Engine::Detail::DeclareType<false, Class __VA_OPT__(, ) __VA_ARGS__>();           \
    }                                                                                              \
    constexpr bool ReflectIsInterface(::Engine::TypeTag<Class>) { return false; }                  \
    static_assert(true)

#define REFLECT_INTERFACE(Interface, ...)                                                          \
    inline const ::Engine::Type& ReflectTypeOf(::Engine::TypeTag<Interface>) {                     \
        return ::Engine::Detail::DeclareType<true, Interface __VA_OPT__(, ) __VA_ARGS__>();        \
    }                                                                                              \
    constexpr bool ReflectIsInterface(::Engine::TypeTag<Interface>) { return true; }               \
    static_assert(true)

namespace Engine {

// How a constructor parameter is made from the object resolved for it. Specialise for another
// holder type (Element: the class to resolve; From: builds the parameter).
template <class P>
struct ParameterTraits {
    using Element = P;
    static constexpr bool ByReference = true; // the parameter binds to the object itself
};
template <class X>
struct ParameterTraits<std::shared_ptr<X>> {
    using Element = std::remove_cv_t<X>;
    static constexpr bool ByReference = false;
    static std::shared_ptr<X> From(const AnyRef& ref) { return ref.As<Element>(); }
};
template <class X>
struct ParameterTraits<std::weak_ptr<X>> {
    using Element = std::remove_cv_t<X>;
    static constexpr bool ByReference = false;
    static std::weak_ptr<X> From(const AnyRef& ref) { return ref.As<Element>(); }
};
template <class X>
struct ParameterTraits<X*> {
    using Element = std::remove_cv_t<X>;
    static constexpr bool ByReference = false;
    static X* From(const AnyRef& ref) { return ref.Get<Element>(); }
};

namespace Detail {

constexpr size_t kMaxConstructorArity = 16;

template <class T, class S>
void* UpcastOf(void* object) {
    return static_cast<S*>(static_cast<T*>(object));
}

// Registers the class with the run-time lookup before main, so that an object's run-time class
// is known even when nothing asked for its Type yet.
template <class T>
struct EagerRegistration {
    static inline const bool Done = (static_cast<void>(TypeOf<T>()), true);
};

// Records the declared class of parameter I of T's constructor when the injection code is
// instantiated (before main).
template <class T, size_t I, class E>
struct ParameterRecord {
    static inline const bool Done = (TypeOf<T>().RecordParameter(I, TypeOf<E>()), true);
};

// Stands for argument I of T's constructor: converts into whatever the parameter declares, by
// asking the resolver for the parameter's class. Never converts into T itself, so copy and move
// constructors never match.
template <class T, size_t I>
class Injected {
public:
    explicit Injected(ParameterResolver& resolver) : _resolver(&resolver) {}

    template <class U>
        requires(!std::is_same_v<std::remove_cv_t<U>, T>)
    operator U&() const {
        using P = std::remove_cv_t<U>;
        using Traits = ParameterTraits<P>;
        using E = std::remove_cv_t<typename Traits::Element>;
        static_cast<void>(&ParameterRecord<T, I, E>::Done);
        _ref = _resolver->Resolve(I, TypeOf<E>());
        if constexpr (Traits::ByReference) {
            E* object = _ref.template Get<E>();
            if (!object) throw std::logic_error("Argument " + std::to_string(I) + " of " + TypeOf<T>().FullName() +
                                                " is not a " + TypeOf<E>().FullName());
            return *object;
        } else {
            _value = Traits::From(_ref);
            return *std::any_cast<P>(&_value);
        }
    }

private:
    ParameterResolver* _resolver;
    mutable AnyRef _ref; // keeps the resolved object alive for the constructor call
    mutable std::any _value;
};

template <class T, size_t... Is>
constexpr bool ConstructibleWith(std::index_sequence<Is...>) {
    return std::is_constructible_v<T, Injected<T, Is>...>;
}

template <class T, size_t... Ns>
constexpr size_t CountArities(std::index_sequence<Ns...>) {
    return (size_t{ConstructibleWith<T>(std::make_index_sequence<Ns>{})} + ...);
}

template <class T, size_t... Ns>
constexpr size_t FirstArity(std::index_sequence<Ns...>) {
    size_t arity = 0;
    static_cast<void>(((ConstructibleWith<T>(std::make_index_sequence<Ns>{}) ? (arity = Ns, true) : false) || ...));
    return arity;
}

template <class T>
constexpr bool HasSingleConstructor() {
    if constexpr (std::is_abstract_v<T>) {
        return false;
    } else if constexpr (std::is_aggregate_v<T>) {
        return std::is_default_constructible_v<T>;
    } else {
        return CountArities<T>(std::make_index_sequence<kMaxConstructorArity + 1>{}) == 1;
    }
}

template <class T>
constexpr size_t SingleConstructorArity() {
    if constexpr (std::is_aggregate_v<T>) {
        return 0;
    } else {
        return FirstArity<T>(std::make_index_sequence<kMaxConstructorArity + 1>{});
    }
}

// Braced initialisation: the arguments are resolved strictly left to right.
template <class T, size_t... Is>
AnyRef ConstructWith(ParameterResolver& resolver, std::index_sequence<Is...>) {
    return AnyRef(std::shared_ptr<T>(new T{Injected<T, Is>(resolver)...}));
}

template <class T>
AnyRef Construct(ParameterResolver& resolver) {
    return ConstructWith<T>(resolver, std::make_index_sequence<SingleConstructorArity<T>()>{});
}

template <class S>
constexpr bool IsInterfaceV = DeclaredInterface<S>;

template <bool IsInterface, class T, class... Supers>
Type::Declaration MakeDeclaration() {
    static_assert((std::is_base_of_v<Supers, T> && ...), "a supertype is not a base of the declared class");
    static_assert(!IsInterface || (IsInterfaceV<Supers> && ...), "an interface derives only from interfaces");
    static_assert((size_t{!IsInterfaceV<Supers>} + ... + 0) <= 1, "a class has at most one base class");
    Type::Declaration declaration;
    declaration.Info = &typeid(T);
    declaration.IsInterface = IsInterface;
    declaration.IsAbstract = std::is_abstract_v<T>;
    declaration.Supertypes = {Type::Supertype{&TypeOf<Supers>(), &UpcastOf<T, Supers>}...};
    if constexpr (!IsInterface && HasSingleConstructor<T>()) {
        declaration.Make = &Construct<T>;
        declaration.Arity = SingleConstructorArity<T>();
    }
    return declaration;
}

template <bool IsInterface, class T, class... Supers>
const Type& DeclareType() {
    static const Type type(MakeDeclaration<IsInterface, T, Supers...>());
    static_cast<void>(&EagerRegistration<T>::Done);
    return type;
}

} // namespace Detail
} // namespace Engine
