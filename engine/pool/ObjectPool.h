#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {

namespace PoolDetail {
void WarnDoubleRelease();
}

// A pool of reusable objects. Get() takes an inactive one (or creates a new one) and calls
// the take callback; Release() calls the return callback and keeps it for later, or destroys
// it when the pool already holds its maximum. With collection checks on, returning an object
// the pool already holds is ignored with a warning. T is a handle (a pointer, a weak handle,
// an index): the pool compares handles, it does not own what they point to.
// Dropping the pool destroys nothing; Clear() destroys the inactive objects. Main thread.
template <typename T>
class ObjectPool {
public:
    using CreateFunc = std::function<T()>;
    using Action = std::function<void(T&)>;

    explicit ObjectPool(CreateFunc create, Action onGet = {}, Action onRelease = {}, Action onDestroy = {},
                        bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : _create(std::move(create)), _onGet(std::move(onGet)), _onRelease(std::move(onRelease)),
          _onDestroy(std::move(onDestroy)), _collectionCheck(collectionCheck), _maxSize(maxSize) {
        if (!_create) throw std::invalid_argument("ObjectPool: a create function is required");
        if (maxSize <= 0) throw std::invalid_argument("ObjectPool: Max Size must be greater than 0");
        _inactive.reserve(static_cast<size_t>(std::clamp(defaultCapacity, 0, maxSize)));
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T Get() {
        T item;
        if (_inactive.empty()) {
            item = _create();
            ++_countAll;
        } else {
            item = std::move(_inactive.back());
            _inactive.pop_back();
        }
        if (_onGet) _onGet(item);
        return item;
    }

    void Release(T item) {
        if (_collectionCheck && std::find(_inactive.begin(), _inactive.end(), item) != _inactive.end()) {
            PoolDetail::WarnDoubleRelease();
            return;
        }
        if (_onRelease) _onRelease(item);
        if (static_cast<int>(_inactive.size()) < _maxSize) {
            _inactive.push_back(std::move(item));
        } else {
            --_countAll;
            if (_onDestroy) _onDestroy(item);
        }
    }

    // Destroys every inactive object; objects handed out stay counted as active.
    void Clear() {
        auto inactive = std::move(_inactive);
        _inactive.clear();
        _countAll -= static_cast<int>(inactive.size());
        if (_onDestroy)
            for (auto& item : inactive) _onDestroy(item);
    }

    int CountAll() const { return _countAll; }
    int CountInactive() const { return static_cast<int>(_inactive.size()); }
    int CountActive() const { return _countAll - CountInactive(); }
    int MaxSize() const { return _maxSize; }

private:
    CreateFunc _create;
    Action _onGet, _onRelease, _onDestroy;
    bool _collectionCheck;
    int _maxSize;
    int _countAll = 0;
    std::vector<T> _inactive;
};

} // namespace Engine
