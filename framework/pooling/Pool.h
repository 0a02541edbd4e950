#pragma once

#include "framework/pooling/PoolItem.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Corvane::Pooling {

// One shared pool of plain objects per type T, last in first out. The pool owns every item it
// made for the life of the process; Create hands out a pointer, and the item's Dispose returns
// it. Items get ids 0, 1, 2, ... in the order they are made. Main thread only.
template <class T>
class Pool {
    static_assert(std::is_base_of_v<PoolItem, T>, "T must be a PoolItem");

public:
    static T* Create() { return GetShared().Take(); }
    // Adds new items until the pool holds at least amount.
    static void Fill(int amount) { GetShared().FillTo(amount); }
    // Items waiting in the pool.
    static size_t Count() { return GetShared()._pool.size(); }

private:
    static Pool& GetShared() {
        static Pool instance;
        return instance;
    }

    T* Take() {
        T* item;
        if (_pool.empty()) {
            item = GetInstance();
        } else {
            item = _pool.back();
            _pool.pop_back();
        }
        item->SetDisposed(false);
        return item;
    }

    void FillTo(int amount) {
        while (static_cast<int>(_pool.size()) < amount) {
            T* item = GetInstance();
            item->SetDisposed(true); // in the pool: not handed out
            _pool.push_back(item);
        }
    }

    T* GetInstance() {
        _items.push_back(std::make_unique<T>());
        T* item = _items.back().get();
        item->Instantiate([this, item] { _pool.push_back(item); }, id);
        id += 1.0f;
        return item;
    }

    std::vector<std::unique_ptr<T>> _items;
    std::vector<T*> _pool;
    float id = 0.0f;
};

} // namespace Corvane::Pooling
