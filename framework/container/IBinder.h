#pragma once

namespace Corvane::Dependency {

// What an instance binding offers.
class IInstanceBinder {
public:
    virtual ~IInstanceBinder() = default;
    // Publishes the binding to every context when the container locks.
    virtual IInstanceBinder& CrossContext() = 0;
};

// The fluent options of a binding; each returns the same binder.
class IBinder : public IInstanceBinder {
public:
    // One cached instance (the default).
    virtual IBinder& AsSingle() = 0;
    // A new instance for every request; never unique, never created at start-up.
    virtual IBinder& AsMultiply() = 0;
    // A singleton controller binding created under the root at start-up (the default).
    virtual IBinder& Lazy() = 0;
    // Not created at start-up: its holder creates it on request.
    virtual IBinder& NonLazy() = 0;
    virtual IBinder& ForAnyHolders() = 0;
    // One holder at a time: a second request fails until the holder is released.
    virtual IBinder& ForUniqueHolder() = 0;
};

} // namespace Corvane::Dependency
