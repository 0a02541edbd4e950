#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

namespace IdTableDetail {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool KeepsSpares = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool KeepsSpares = false;
#else
constexpr bool KeepsSpares = true;
#endif
#else
constexpr bool KeepsSpares = true;
#endif
} // namespace IdTableDetail

// Records by physics id, in id order: a sorted vector of ids beside the records, each record on
// the heap so its address never changes. Ids only grow, so adding is an append; finding is a
// binary search over contiguous ids, and walking them is a walk over a vector (the physics step
// walks and finds every record each step).
//
// An erased record is reset at once (what it held is released as if it were destroyed) and its
// memory kept for the next record made, so that colliders and bodies switched off and on again
// (pooled objects) allocate nothing once warm. A record type may keep the storage of its lists
// too, with a member `void Recycle()` that brings it back to a new record's state. The address
// sanitizer builds keep nothing, so that a stale record pointer is still caught as a use after
// free.
template <class T>
class IdTable {
public:
    struct Slot {
        PhysicsId first;
        std::unique_ptr<T> second;
    };
    using iterator = typename std::vector<Slot>::iterator;
    using const_iterator = typename std::vector<Slot>::const_iterator;

    iterator begin() { return _slots.begin(); }
    iterator end() { return _slots.end(); }
    const_iterator begin() const { return _slots.begin(); }
    const_iterator end() const { return _slots.end(); }
    size_t size() const { return _slots.size(); }

    iterator find(PhysicsId id) {
        auto it = LowerBound(id);
        return it != _slots.end() && it->first == id ? it : _slots.end();
    }
    const_iterator find(PhysicsId id) const { return const_cast<IdTable*>(this)->find(id); }
    bool contains(PhysicsId id) const { return find(id) != end(); }
    T* Find(PhysicsId id) const {
        auto it = find(id);
        return it == end() ? nullptr : it->second.get();
    }
    T& at(PhysicsId id) const {
        T* found = Find(id);
        if (!found) throw std::out_of_range("no physics record " + std::to_string(id));
        return *found;
    }

    // The record of `id`, made (default-constructed) when there is none.
    T& operator[](PhysicsId id) {
        auto it = LowerBound(id);
        if (it == _slots.end() || it->first != id) it = _slots.insert(it, Slot{id, NewRecord()});
        return *it->second;
    }
    T& emplace(PhysicsId id, T value) { return (*this)[id] = std::move(value); }

    void erase(PhysicsId id) {
        auto it = find(id);
        if (it != _slots.end()) erase(it);
    }
    void erase(iterator it) {
        std::unique_ptr<T> record = std::move(it->second);
        _slots.erase(it);
        if constexpr (IdTableDetail::KeepsSpares) {
            Reset(*record);
            _spares.push_back(std::move(record));
        }
    }

    // Records kept for reuse.
    size_t SpareCount() const { return _spares.size(); }

private:
    std::unique_ptr<T> NewRecord() {
        if (_spares.empty()) return std::make_unique<T>();
        std::unique_ptr<T> record = std::move(_spares.back());
        _spares.pop_back();
        return record;
    }
    static void Reset(T& record) {
        if constexpr (requires { record.Recycle(); }) {
            record.Recycle();
        } else {
            // Swapped out rather than assigned over, so that the old contents are destroyed in
            // their members' usual order (a Bullet object before the shape it points at).
            T fresh;
            std::swap(record, fresh);
        }
    }

    iterator LowerBound(PhysicsId id) {
        if (_slots.empty() || _slots.back().first < id) return _slots.end(); // the usual case: a new id
        return std::lower_bound(_slots.begin(), _slots.end(), id, [](const Slot& s, PhysicsId i) { return s.first < i; });
    }

    std::vector<Slot> _slots;
    std::vector<std::unique_ptr<T>> _spares;
};

} // namespace Engine
