#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvane::Signals::Detail {

// A list that is walked by position while it may change under the walk (a signal's listeners, a
// controller's children and its updatable lists). Every running walk keeps its place: when an entry at or
// before its position leaves, or one is inserted there, the position moves with it, and a
// reorder keeps the walk on the entry it is visiting. So every entry still in the list when the
// walk reaches it is visited exactly once; one removed before it is reached is not visited, one
// added behind the walk's position is. Walks nest.
//
// The entry being visited stays alive for its visit without being copied: when it leaves the
// list (removed, cleared, or the whole list destroyed) it is handed to the outermost walk that is
// visiting it, which releases it when that visit returns. A walk whose list is destroyed under it
// ends after the running visit. Walking allocates nothing.
template <class T>
class WalkedList {
public:
    // The state of one running walk, as its visit may read it.
    class Cursor {
    public:
        // The list was destroyed during the visit: nothing of it may be touched any more.
        bool ListGone() const { return _gone; }
        // The entry being visited left the list during the visit.
        bool VisitedRemoved() const { return _removed; }
        // Where the visited entry is, while it has not left.
        size_t Position() const { return static_cast<size_t>(_position); }

    private:
        friend WalkedList;
        Cursor* _next = nullptr;
        std::ptrdiff_t _position = 0;
        bool _removed = false;
        bool _gone = false;
        const void* _anchor = nullptr; // the visited entry's identity across a reorder
        std::optional<T> _kept;        // the visited entry, once it left the list
    };

    WalkedList() = default;
    WalkedList(const WalkedList&) = delete;
    WalkedList& operator=(const WalkedList&) = delete;
    ~WalkedList() {
        if (!_walks) return;
        KeepVisitedEntries();
        for (Cursor* walk = _walks; walk; walk = walk->_next) {
            walk->_gone = true;
            walk->_removed = true; // so the walk looks at its state after the visit
        }
    }

    const std::vector<T>& Items() const { return _items; }
    size_t Size() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    const T& operator[](size_t index) const { return _items[index]; }

    void Insert(size_t index, T item) {
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        for (Cursor* walk = _walks; walk; walk = walk->_next) {
            if (static_cast<std::ptrdiff_t>(index) <= walk->_position) ++walk->_position;
        }
    }
    void Append(T item) { Insert(_items.size(), std::move(item)); }

    // Removes the entry at `index`. A visited entry goes to its walk; any other is released
    // after the positions are fixed.
    void RemoveAt(size_t index) {
        const auto at = static_cast<std::ptrdiff_t>(index);
        T removed(std::move(_items[index]));
        _items.erase(_items.begin() + at);
        Cursor* outermost = nullptr;
        for (Cursor* walk = _walks; walk; walk = walk->_next) {
            if (!walk->_removed && walk->_position == at) {
                walk->_removed = true;
                outermost = walk;
            }
            if (at <= walk->_position) --walk->_position;
        }
        if (outermost) outermost->_kept.emplace(std::move(removed));
    }

    template <class Match>
    bool RemoveFirst(Match match) {
        auto it = std::find_if(_items.begin(), _items.end(), match);
        if (it == _items.end()) return false;
        RemoveAt(static_cast<size_t>(it - _items.begin()));
        return true;
    }

    // Replaces the order (same entries); walks stay on the entry they are visiting (or, when it
    // left, on the entry they visited before it).
    template <class Less>
    void StableSort(Less less) {
        const auto size = static_cast<std::ptrdiff_t>(_items.size());
        for (Cursor* walk = _walks; walk; walk = walk->_next) {
            const bool on = walk->_position >= 0 && walk->_position < size;
            walk->_anchor = on ? IdentityOf(_items[static_cast<size_t>(walk->_position)]) : nullptr;
        }
        std::stable_sort(_items.begin(), _items.end(), less);
        for (Cursor* walk = _walks; walk; walk = walk->_next) {
            if (!walk->_anchor) continue;
            auto it = std::find_if(_items.begin(), _items.end(),
                                   [walk](const T& item) { return IdentityOf(item) == walk->_anchor; });
            walk->_position = static_cast<std::ptrdiff_t>(it - _items.begin());
            walk->_anchor = nullptr;
        }
    }

    void Clear() {
        KeepVisitedEntries();
        std::vector<T> removed;
        removed.swap(_items);
        for (Cursor* walk = _walks; walk; walk = walk->_next) walk->_position = -1;
    }

    // Calls visit(entry) or visit(entry, cursor) for each entry, by position over the live list.
    // The entry is passed by reference into the list: a visit reads what it needs from it before
    // it calls out, since the list may change during the call. Returns false when the list was
    // destroyed during the walk.
    template <class Visit>
    bool ForEach(Visit&& visit) {
        if (_items.empty()) return true;
        Cursor walk;
        walk._next = _walks;
        _walks = &walk;
        struct Pop {
            WalkedList& List;
            Cursor& Walk;
            ~Pop() {
                if (!Walk._gone) List._walks = Walk._next;
            }
        } pop{*this, walk};
        for (walk._position = 0; walk._position < static_cast<std::ptrdiff_t>(_items.size()); ++walk._position) {
            const T& item = _items[static_cast<size_t>(walk._position)];
            if constexpr (std::is_invocable_v<Visit&, const T&, const Cursor&>) visit(item, std::as_const(walk));
            else visit(item);
            // The common case is one test: the visited entry is still listed.
            if (walk._removed) [[unlikely]] {
                if (walk._gone) return false; // the kept entry goes with the walk
                walk._removed = false;
                walk._kept.reset(); // releasing it may run code that changes the list
                if (walk._gone) return false;
            }
        }
        return true;
    }

private:
    template <class P>
    static const void* IdentityOf(const P& item) {
        return static_cast<const void*>(&*item);
    }

    // Hands every visited entry to the outermost walk visiting it, before the list lets them go.
    void KeepVisitedEntries() {
        const auto size = static_cast<std::ptrdiff_t>(_items.size());
        for (Cursor* walk = _walks; walk; walk = walk->_next) {
            if (walk->_removed || walk->_position < 0 || walk->_position >= size) continue;
            walk->_removed = true;
            T& slot = _items[static_cast<size_t>(walk->_position)];
            // The chain runs from the innermost walk out: an outer walk on the same entry takes
            // it over from the inner one, which only nests inside its visit.
            for (Cursor* inner = _walks; inner != walk; inner = inner->_next) {
                if (inner->_kept && inner->_position == walk->_position) {
                    walk->_kept = std::move(inner->_kept);
                    inner->_kept.reset();
                }
            }
            if (!walk->_kept) walk->_kept.emplace(std::move(slot));
        }
    }

    std::vector<T> _items;
    Cursor* _walks = nullptr;
};

} // namespace Corvane::Signals::Detail
