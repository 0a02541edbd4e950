#pragma once

#include <utility>
#include <vector>

namespace Engine {

// Working lists for code that runs every frame. A lease hands out a vector that keeps the
// capacity it reached in earlier frames, so a walk that collects into it allocates only while its
// lists still grow. Leases may nest (a walk that triggers the same walk again gets a second
// vector), which a single member buffer could not survive. Main-thread use, like the frame.
//
//     auto roots = _rootsPool.Take();
//     CollectRoots(*roots);
//     for (Canvas* canvas : *roots) ...
template <class T>
class ScratchPool {
public:
    class Lease {
    public:
        explicit Lease(ScratchPool& pool) : _pool(pool), _items(pool.Acquire()) {}
        ~Lease() { _pool.Release(std::move(_items)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return _items; }
        std::vector<T>* operator->() { return &_items; }

    private:
        ScratchPool& _pool;
        std::vector<T> _items;
    };

    ScratchPool() = default;
    ScratchPool(const ScratchPool&) = delete;
    ScratchPool& operator=(const ScratchPool&) = delete;

    // An empty vector, with the capacity of one handed back earlier when there is one.
    Lease Take() { return Lease(*this); }

private:
    std::vector<T> Acquire() {
        if (_free.empty()) return {};
        std::vector<T> items = std::move(_free.back());
        _free.pop_back();
        return items;
    }
    void Release(std::vector<T>&& items) {
        items.clear();
        _free.push_back(std::move(items));
    }

    std::vector<std::vector<T>> _free;
};

} // namespace Engine
