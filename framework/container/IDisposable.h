#pragma once

#include "engine/reflect/Reflect.h"

namespace Corvane::Dependency {

// An object with a logical end of life. The container asks it whether it was disposed: a
// disposed singleton is not handed out again, and a disposed instance it made is let go.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};
REFLECT_INTERFACE(IDisposable);

} // namespace Corvane::Dependency
