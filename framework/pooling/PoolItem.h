#pragma once

#include <functional>

namespace Corvane::Pooling {

template <class T>
class Pool;

// A plain object reused through Pool<T>: out of its pool while not disposed, back in it once
// disposed. A second Dispose is ignored.
class PoolItem {
public:
    virtual ~PoolItem() = default;
    PoolItem(const PoolItem&) = delete;
    PoolItem& operator=(const PoolItem&) = delete;

    // Nothing when already disposed; else marks it disposed, counts the return, OnDisposed,
    // and hands it back to its pool.
    void Dispose();

    bool IsDisposed() const { return isDisposed; }
    float InstanceID() const { return instanceID; }
    // How many times the item was returned.
    float DisposeCounter() const { return disposeCounter; }

protected:
    PoolItem() = default;
    virtual void OnDisposed() = 0;

private:
    template <class T>
    friend class Pool;
    // Given by the pool when it makes the item.
    void Instantiate(std::function<void()> disposeAction, float id);
    void SetDisposed(bool value) { isDisposed = value; }

    bool isDisposed = false;
    float instanceID = 0.0f;
    float disposeCounter = 0.0f;
    std::function<void()> _disposeAction;
};

} // namespace Corvane::Pooling
