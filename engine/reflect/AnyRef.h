#pragma once

#include "engine/reflect/TypeOf.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// A reference to an object of any class, knowing the object's run-time class: the container's
// "object". It shares ownership of the object when made from a std::shared_ptr, and refers
// without owning when made with Unowned (scene components, which the scene owns). Casts go
// through the type registry, so a reference made from a pointer to a base reaches every other
// base and interface of the run-time class.
class AnyRef {
public:
    AnyRef() = default;
    AnyRef(std::nullptr_t) {}

    template <class T>
    AnyRef(std::shared_ptr<T> object) {
        static_assert(!std::is_const_v<T>, "AnyRef refers to mutable objects");
        if (!object) return;
        Set(object.get());
        _owner = std::move(object);
    }

    // Refers to an object owned elsewhere; the caller keeps it alive.
    template <class T>
    static AnyRef Unowned(T& object) {
        static_assert(!std::is_const_v<T>, "AnyRef refers to mutable objects");
        AnyRef ref;
        ref.Set(&object);
        return ref;
    }

    // A shared copy of a value (a number, a string, a record) handed on as an object.
    template <class T>
    static AnyRef Box(T value) {
        return AnyRef(std::make_shared<std::decay_t<T>>(std::move(value)));
    }

    explicit operator bool() const { return _object != nullptr; }
    // The run-time class of the object; null for an empty reference.
    const Type* GetType() const { return _type; }
    // The address of the whole object (of its run-time class): the object's identity.
    const void* Address() const { return _object; }
    bool IsOwning() const { return _owner != nullptr; }

    bool IsAssignableTo(const Type& target) const { return GetAs(target) != nullptr; }
    template <class T>
    bool Is() const {
        return Get<T>() != nullptr;
    }

    // A pointer to the object's `target` subobject; null when the object is not one.
    void* GetAs(const Type& target) const {
        if (!_object) return nullptr;
        if (void* p = _type->UpcastTo(_object, target)) return p;
        // A run-time class that was never declared knows no bases: try the class it was given as.
        if (_staticType != _type) return _staticType->UpcastTo(_staticObject, target);
        return nullptr;
    }

    template <class T>
    T* Get() const {
        return static_cast<T*>(GetAs(TypeOf<T>()));
    }

    // Shares the ownership of this reference (none for an unowned one).
    template <class T>
    std::shared_ptr<T> As() const {
        T* p = Get<T>();
        if (!p) return nullptr;
        return std::shared_ptr<T>(_owner, p);
    }

    // Same object.
    bool operator==(const AnyRef& other) const { return _object == other._object; }
    bool operator==(std::nullptr_t) const { return _object == nullptr; }

private:
    template <class T>
    void Set(T* object) {
        _staticType = &TypeOf<T>();
        _staticObject = const_cast<void*>(static_cast<const void*>(object));
        _type = &TypeOfInstance(*object);
        if constexpr (std::is_polymorphic_v<T>) {
            _object = const_cast<void*>(dynamic_cast<const void*>(object));
        } else {
            _object = _staticObject;
        }
    }

    std::shared_ptr<void> _owner;
    void* _object = nullptr;
    const Type* _type = nullptr;
    void* _staticObject = nullptr;
    const Type* _staticType = nullptr;
};

// The object references given to a constructor call, in parameter order.
using AnyRefs = std::vector<AnyRef>;

} // namespace Engine
