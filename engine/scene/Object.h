#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace Engine {

class Component;
class GameObject;
class Transform;

namespace Detail {
// Shared by an object and every handle to it. Cleared when the object is destroyed, so a handle
// can tell a destroyed object from a live one without touching the object's memory.
struct ObjectLife {
    bool Alive = true;
};
} // namespace Detail

// Base of everything that lives in a scene: game objects and their components.
// Objects are owned by the scene graph; code that keeps one across frames keeps a Handle<T>.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Unique within the process, never reused.
    int64_t InstanceId() const { return _instanceId; }
    // True once the object was destroyed (its OnDestroy hooks ran); its memory may still be held
    // until the end of the frame, but nothing calls it any more.
    bool IsDestroyed() const { return !_life->Alive; }

    // Destroys at the end of the current frame (a game object with its children and components,
    // or a single component). Null and already destroyed objects are ignored.
    static void Destroy(Object* object);
    // Destroys now: hooks run and handles report the object destroyed at once. Its memory is
    // released at the end of the frame when a frame or a callback is running, so no caller up
    // the stack is left holding freed memory.
    static void DestroyImmediate(Object* object);

    // Deep copy of a game object's subtree with its components, named "<name>(Clone)". Without a
    // parent the clone is a root of the active scene; worldPositionStays keeps the original's
    // world placement under the new parent, otherwise its local placement is copied.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    // Clones the component's whole game object and returns the matching component of the clone.
    template <class T>
        requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false);

    // Moves a root game object (or the object of a component) to the scene that survives scene
    // changes. Objects that are not roots are moved with their root.
    static void DontDestroyOnLoad(Object* object);

protected:
    Object();
    // A copy is a new object: new id, new life; nothing of the original's state is shared.
    Object(const Object&);

private:
    template <class T>
    friend class Handle;
    friend class World;
    friend class GameObject;

    std::shared_ptr<Detail::ObjectLife> _life;
    int64_t _instanceId;
};

// Weak reference to a scene object or component. Reads as null once the object is destroyed;
// never dangles. Compares equal to another handle of the same object.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _object(object) {
        if (object) _life = static_cast<const Object*>(object)->_life;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : _life(other._life), _object(other._object) {}

    // The object, or null when it was never set or has been destroyed.
    T* Get() const { return IsAlive() ? _object : nullptr; }
    bool IsAlive() const { return _life && _life->Alive; }
    // True when the handle was given an object, destroyed or not (a reference test, not a life test).
    bool IsAssigned() const { return _life != nullptr; }
    void Reset() {
        _life.reset();
        _object = nullptr;
    }

    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    template <class U>
    bool operator==(const Handle<U>& other) const {
        return _life == other._life;
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    template <class U>
    friend class Handle;
    std::shared_ptr<Detail::ObjectLife> _life;
    T* _object = nullptr;
};

template <class T>
Handle(T*) -> Handle<T>;

} // namespace Engine
