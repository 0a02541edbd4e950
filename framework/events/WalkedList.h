#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace Corvane::Signals::Detail {

// A list that is walked by position while it may change under the walk (a signal's listeners, a
// controller's children and its updatable lists). Every running walk keeps its place: when an entry at or
// before its position leaves, or one is inserted there, the position moves with it, and a
// reorder keeps the walk on the entry it is visiting. So every entry still in the list when the
// walk reaches it is visited exactly once; one removed before it is reached is not visited, one
// added behind the walk's position is. Walks nest.
template <class T>
class WalkedList {
public:
    WalkedList() = default;
    WalkedList(const WalkedList&) = delete;
    WalkedList& operator=(const WalkedList&) = delete;

    const std::vector<T>& Items() const { return _items; }
    size_t Size() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    const T& operator[](size_t index) const { return _items[index]; }

    void Insert(size_t index, T item) {
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        for (Walk* walk = _walks; walk; walk = walk->Next) {
            if (static_cast<std::ptrdiff_t>(index) <= walk->Position) ++walk->Position;
        }
    }
    void Append(T item) { Insert(_items.size(), std::move(item)); }

    // Takes the first entry that matches out of the list and hands it to the caller, so it is
    // released only after the positions are fixed.
    template <class Match>
    std::optional<T> TakeFirst(Match match) {
        auto it = std::find_if(_items.begin(), _items.end(), match);
        if (it == _items.end()) return std::nullopt;
        auto index = static_cast<std::ptrdiff_t>(it - _items.begin());
        std::optional<T> removed(std::move(*it));
        _items.erase(it);
        for (Walk* walk = _walks; walk; walk = walk->Next) {
            if (index <= walk->Position) --walk->Position;
        }
        return removed;
    }
    template <class Match>
    bool RemoveFirst(Match match) {
        return TakeFirst(std::move(match)).has_value();
    }

    // Replaces the order (same entries); walks stay on the entry they are visiting.
    template <class Less>
    void StableSort(Less less) {
        std::vector<std::pair<Walk*, T>> visiting;
        for (Walk* walk = _walks; walk; walk = walk->Next) {
            if (walk->Position >= 0 && walk->Position < static_cast<std::ptrdiff_t>(_items.size())) {
                visiting.emplace_back(walk, _items[static_cast<size_t>(walk->Position)]);
            }
        }
        std::stable_sort(_items.begin(), _items.end(), less);
        for (auto& [walk, item] : visiting) {
            walk->Position = static_cast<std::ptrdiff_t>(std::find(_items.begin(), _items.end(), item) - _items.begin());
        }
    }

    void Clear() {
        std::vector<T> removed;
        removed.swap(_items);
        for (Walk* walk = _walks; walk; walk = walk->Next) walk->Position = -1;
    }

    // Calls visit(entry) for each entry, by position over the live list; the entry is copied
    // first, so a shared pointer keeps it alive for its visit.
    template <class Visit>
    void ForEach(Visit visit) {
        Walk walk{_walks};
        _walks = &walk;
        struct Pop {
            WalkedList& List;
            Walk& Current;
            ~Pop() { List._walks = Current.Next; }
        } pop{*this, walk};
        for (walk.Position = 0; walk.Position < static_cast<std::ptrdiff_t>(_items.size()); ++walk.Position) {
            T item = _items[static_cast<size_t>(walk.Position)];
            visit(item);
        }
    }

private:
    struct Walk {
        Walk* Next;
        std::ptrdiff_t Position = 0;
    };
    std::vector<T> _items;
    Walk* _walks = nullptr;
};

} // namespace Corvane::Signals::Detail
