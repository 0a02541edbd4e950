/*
 * Carries an item's return to its pool, raising the flag first so that a Dispose made inside
 * OnDisposed cannot pool it twice.
 */
#include "framework/pooling/PoolItem.h"

namespace Corvane::Pooling {

void PoolItem::Instantiate(std::function<void()> disposeAction, float id) {
    _disposeAction = std::move(disposeAction);
    isDisposed = false;
    instanceID = id;
}

void PoolItem::Dispose() {
    if (isDisposed) return;
    isDisposed = true;
    disposeCounter += 1.0f;
    OnDisposed();
    if (_disposeAction) _disposeAction();
}

} // namespace Corvane::Pooling
