#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

class Component;

namespace Detail {

// What component lookup knows of one most-derived component class: for each class asked for
// (by its registry index, Type::Index), whether an object of this class is one, and where that
// part of the object sits relative to its Component part. Every object of one most-derived class
// has the same layout, so one answer serves all of them.
//
// An answer is worked out the first time a lookup asks this class for that type (a dynamic_cast
// on that one object, so a GetComponent<Base> finds a Derived and an interface is found wherever
// it is mixed in) and read from the table ever after: a lookup in the frame is an index into a
// table, with no cast and no name comparison. Main thread only, like the scene.
class ComponentKind {
public:
    static constexpr int32_t Unknown = std::numeric_limits<int32_t>::min();
    static constexpr int32_t NoMatch = std::numeric_limits<int32_t>::min() + 1;
    // Converts a Component of this kind into the asked-for class: the address of that part, or
    // null when the object is not one.
    using Probe = void* (*)(Component*);

    // The kind of a component's most-derived class, made on first use (component creation).
    static const ComponentKind& Of(const Component& component);

    // The frame hooks the class overrides (Detail::FrameHookBits); all of them when its
    // declaration does not say, or says it for another class (a class derived from a
    // Behaviour<T> without its own Behaviour<>).
    uint8_t FrameHooks() const { return _frameHooks; }

    // Byte offset from the Component part to the part of class `index`, NoMatch, or Unknown when
    // not yet worked out.
    int32_t Offset(uint32_t index) const { return index < _offsets.size() ? _offsets[index] : Unknown; }
    // Works the answer out on `sample` (an object of this kind) and keeps it.
    int32_t Resolve(uint32_t index, Component& sample, Probe probe) const;

private:
    uint8_t _frameHooks = 7;
    mutable std::vector<int32_t> _offsets;
};

template <class T>
void* ProbeComponent(Component* component) {
    return dynamic_cast<T*>(component);
}

} // namespace Detail
} // namespace Engine
