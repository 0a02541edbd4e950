#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Engine {

class AnyRef;
class Type;

// Supplies the arguments of a constructor call, one parameter at a time, in declaration order.
// `declared` is the parameter's declared class (the T of a std::shared_ptr<T>, T* or T& parameter).
class ParameterResolver {
public:
    virtual ~ParameterResolver() = default;
    virtual AnyRef Resolve(size_t index, const Type& declared) = 0;
};

// What the type registry knows of one C++ class: its full dotted name, its base class and the
// interfaces it implements (with the pointer adjustments to reach them), and its single public
// constructor. Classes are declared with REFLECT_TYPE / REFLECT_INTERFACE (engine/reflect/Reflect.h);
// a class that was never declared still gets a Type (named from the compiler's type information)
// but knows no bases and cannot be constructed.
class Type {
public:
    using Upcast = void* (*)(void*);
    using Factory = AnyRef (*)(ParameterResolver&);

    struct Supertype {
        const Type* Target;
        Upcast Cast;
    };

    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    // "Corvane.Essence.Controller": the C++ qualified name with "." between namespaces.
    const std::string& FullName() const { return _fullName; }
    // "Controller": the last part of the full name.
    const std::string& Name() const { return _name; }
    // "Corvane.Essence"; empty for a class of the global namespace.
    const std::string& Namespace() const { return _namespace; }
    std::type_index Id() const { return _id; }
    // A small integer of its own for each class, dense from 0 in the order classes became known;
    // the same for every Type of one class. Tables indexed by it stand in for lookups by name or
    // type_info on hot paths (component lookup, engine/scene).
    uint32_t Index() const { return _index; }
    // How many indexes were handed out so far.
    static uint32_t IndexCount();

    bool IsInterface() const { return _isInterface; }
    bool IsAbstract() const { return _isAbstract; }
    // False for a class known only through the compiler's type information.
    bool IsDeclared() const { return _isDeclared; }

    // The direct base class (not an interface), or null.
    const Type* BaseType() const;
    // The base classes from the direct base upwards.
    std::vector<const Type*> BaseChain() const;
    // Every interface this class implements, directly, through its bases or through other
    // interfaces; each once, nearest first.
    std::vector<const Type*> Interfaces() const;
    // The base class and interfaces named in the declaration, in order.
    const std::vector<Supertype>& DirectSupertypes() const { return _supertypes; }

    // The same class, one of its base classes, or one of its interfaces.
    bool IsAssignableTo(const Type& target) const;
    // `base` is a base class of this class (not the class itself, not an interface).
    bool IsSubclassOf(const Type& base) const;
    bool Implements(const Type& interfaceType) const;

    // Adjusts a pointer to an object of exactly this class into a pointer to its `target`
    // subobject; null when the class is not assignable to `target`.
    void* UpcastTo(void* object, const Type& target) const;

    // The single public constructor: present when the class is concrete and exactly one
    // constructor can be called with injected arguments.
    bool HasConstructor() const { return _factory != nullptr; }
    size_t ConstructorArity() const { return _arity; }
    // The declared classes of the constructor's parameters, in order.
    std::vector<const Type*> ConstructorParameters() const;
    // Builds a new object through the constructor; every argument comes from `resolver`.
    // Throws std::logic_error when there is no single public constructor.
    AnyRef Construct(ParameterResolver& resolver) const;

    bool operator==(const Type& other) const { return _id == other._id; }

    // The registry: the declared class for a std::type_info when there is one, else a Type made
    // from the compiler's name. Never null.
    static const Type& Get(const std::type_info& info);
    // Null when the class was neither declared nor asked for.
    static const Type* Find(std::type_index id);
    // The compiler's qualified name of a type, "Game::Run::HeroView".
    static std::string Demangle(const std::type_info& info);

    struct Declaration {
        const std::type_info* Info = nullptr;
        bool IsInterface = false;
        bool IsAbstract = false;
        std::vector<Supertype> Supertypes;
        Factory Make = nullptr;
        size_t Arity = 0;
    };
    // Used by the declaration macros; registers the class. Throws std::logic_error when the
    // declaration names more than one base class.
    explicit Type(const Declaration& declaration);
    // Records the declared class of constructor parameter `index` (done by the injection code).
    void RecordParameter(size_t index, const Type& parameter) const;

private:
    explicit Type(const std::type_info& info);
    void SetNames(const std::string& cppName);
    static void Register(const Type& type);

    std::type_index _id;
    uint32_t _index = 0;
    std::string _fullName;
    std::string _name;
    std::string _namespace;
    bool _isInterface = false;
    bool _isAbstract = false;
    bool _isDeclared = false;
    std::vector<Supertype> _supertypes;
    Factory _factory = nullptr;
    size_t _arity = 0;
    mutable std::mutex _parametersMutex;
    mutable std::vector<const Type*> _parameters;
};

} // namespace Engine
