#pragma once

#include "engine/reflect/Reflect.h"

namespace Corvane::Essence {

// Per-frame work of a controller, called by its parent's walk with the capped frame delta. Only
// controllers take part: the walk reads the controller's own IsActive.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Update(float deltaTime) = 0;
};
REFLECT_INTERFACE(IUpdatable);

// Late-frame work of a controller, with the capped frame delta.
class ILateUpdatable {
public:
    virtual ~ILateUpdatable() = default;
    virtual void LateUpdate(float deltaTime) = 0;
};
REFLECT_INTERFACE(ILateUpdatable);

// Fixed-step work of a controller, without a delta.
class IFixedUpdatable {
public:
    virtual ~IFixedUpdatable() = default;
    virtual void FixedUpdate() = 0;
};
REFLECT_INTERFACE(IFixedUpdatable);

} // namespace Corvane::Essence
