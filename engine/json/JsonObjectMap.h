/*
 * Stores key/value pairs in a vector and answers lookups by key for the JSON document type. The
 * methods that take a key first turn it into a position through one private lookup, which scans
 * the entries while there is no hash table and probes the table once there is one. Appending adds
 * the new position to the table or rebuilds it, while erasing shifts later entries down and so
 * rebuilds it or drops it. The vector and the table must change together, so entries are added and
 * removed through the methods declared here, not through the inherited vector calls that these do
 * not replace.
 */
#pragma once

#include <nlohmann/detail/meta/type_traits.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// The object type of our JSON documents: the entries in insertion order (so a record and a
// stored document come out in the order they were written) with a hash index of positions
// beside them, so finding or adding a key costs O(1) on average however many keys the object
// holds. Loading or saving a document of n keys is O(n) instead of the O(n^2) of a plain
// ordered list searched from the front.
//
// Small objects (records, vectors, colours) stay a plain list searched linearly: the index
// appears only once an object holds more than LinearLimit entries. The index keeps positions
// only (never copies of the keys), so copying or moving the map copies or moves it unchanged.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap : public std::vector<std::pair<const Key, T>, Allocator> {
public:
    using key_type = Key;
    using mapped_type = T;
    using Container = std::vector<std::pair<const Key, T>, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using value_type = typename Container::value_type;
    using key_compare = std::equal_to<>;

    static constexpr size_type LinearLimit = 8;

    JsonObjectMap() noexcept(noexcept(Container())) : Container{} {}
    explicit JsonObjectMap(const Allocator& alloc) noexcept(noexcept(Container(alloc))) : Container{alloc} {}
    // Goes through insert rather than the vector's own range constructor, so repeated keys
    // collapse to the first one: {a:1, a:2} becomes {a:1}.
    template <class It>
    JsonObjectMap(It first, It last, const Allocator& alloc = Allocator()) : Container{alloc} {
        insert(first, last);
    }
    JsonObjectMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : Container{alloc} {
        insert(init.begin(), init.end());
    }

    // The first entry for a key wins: when the key exists, its position comes back with false, and
    // neither the key nor the value has been moved from. DocumentBuilder::key relies on this to
    // overwrite a duplicate in the place of the first. A successful append may reallocate the
    // vector, which invalidates earlier iterators, references and pointers to entries.
    template <class KeyType, nlohmann::detail::enable_if_t<
                                 nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value, int> = 0>
    std::pair<iterator, bool> emplace(KeyType&& key, T&& value) {
        if (auto at = Position(key); at != NotFound) return {this->begin() + static_cast<std::ptrdiff_t>(at), false};
        Container::emplace_back(std::forward<KeyType>(key), std::forward<T>(value));
        IndexLast();
        return {std::prev(this->end()), true};
    }
    std::pair<iterator, bool> emplace(const key_type& key, T&& value) {
        if (auto at = Position(key); at != NotFound) return {this->begin() + static_cast<std::ptrdiff_t>(at), false};
        Container::emplace_back(key, std::forward<T>(value));
        IndexLast();
        return {std::prev(this->end()), true};
    }

    // An absent key is appended with a default-constructed value, so even a plain read through
    // this overload can grow the object. The const overloads throw instead.
    T& operator[](const key_type& key) { return emplace(key, T{}).first->second; }
    template <class KeyType, nlohmann::detail::enable_if_t<
                                 nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value, int> = 0>
    T& operator[](KeyType&& key) {
        return emplace(std::forward<KeyType>(key), T{}).first->second;
    }
    const T& operator[](const key_type& key) const { return at(key); }
    template <class KeyType, nlohmann::detail::enable_if_t<
                                 nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value, int> = 0>
    const T& operator[](KeyType&& key) const {
        return at(std::forward<KeyType>(key));
    }

    T& at(const key_type& key) { return AtPosition(Position(key)); }
    template <class KeyType, nlohmann::detail::enable_if_t<
                                 nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value, int> = 0>
    T& at(KeyType&& key) {
        return AtPosition(Position(key));
    }
    // The cast only lets the const overload share AtPosition, which changes nothing; the result is
    // const again for the caller.
    const T& at(const key_type& key) const { return const_cast<JsonObjectMap*>(this)->AtPosition(Position(key)); }
    template <class KeyType, nlohmann::detail::enable_if_t<
                                 nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value, int> = 0>
    const T& at(KeyType&& key) const {
        return const_cast<JsonObjectMap*>(this)->AtPosition(Position(key));
    }

    size_type erase(const key_type& key) { return EraseKey(key); }
    template <class KeyType, nlohmann::detail::enable_if_t<
                                 nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value, int> = 0>
    size_type erase(KeyType&& key) {
        return EraseKey(key);
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    // Closes the gap and returns the entry that followed the erased range. Erasing B and C from A
    // B C D E rebuilds D and E in the places of B and C, cuts the size to 3 and returns the
    // position of D. The cost is linear in the entries held, even for a single key.
    iterator erase(iterator first, iterator last) {
        if (first == last) return first;
        const auto affected = std::distance(first, last);
        // Kept as an offset so that the result can be worked out afresh after the resize.
        const auto offset = std::distance(Container::begin(), first);
        // Keys are const, so the later entries are re-constructed in place rather than assigned.
        for (auto it = first; std::next(it, affected) != Container::end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, affected))};
        }
        // Destroys the leftover tail, whose values have already been moved to their new places.
        Container::resize(this->size() - static_cast<size_type>(affected));
        // Every entry after the gap has a new position, so the old slots would point at the wrong
        // entries or past the end.
        Reindex();
        return Container::begin() + offset;
    }

    size_type count(const key_type& key) const { return Position(key) == NotFound ? 0 : 1; }
    template <class KeyType, nlohmann::detail::enable_if_t<
                                 nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value, int> = 0>
    size_type count(KeyType&& key) const {
        return Position(key) == NotFound ? 0 : 1;
    }

    iterator find(const key_type& key) { return IteratorAt(Position(key)); }
    template <class KeyType, nlohmann::detail::enable_if_t<
                                 nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value, int> = 0>
    iterator find(KeyType&& key) {
        return IteratorAt(Position(key));
    }
    const_iterator find(const key_type& key) const {
        const auto at = Position(key);
        return at == NotFound ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(at);
    }

    // The key is const inside the pair and is therefore copied; only the value is moved, and only
    // if the key is new.
    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value) {
        if (auto at = Position(value.first); at != NotFound) return {IteratorAt(at), false};
        Container::push_back(value);
        IndexLast();
        return {std::prev(this->end()), true};
    }
    template <class InputIt, class = std::enable_if_t<std::is_convertible_v<
                                 typename std::iterator_traits<InputIt>::iterator_category, std::input_iterator_tag>>>
    void insert(InputIt first, InputIt last) {
        for (auto it = first; it != last; ++it) insert(*it);
    }

    void clear() noexcept {
        Container::clear();
        // Slots left behind would send the next lookup to entries that no longer exist.
        _slots.clear();
    }

private:
    static constexpr size_type NotFound = static_cast<size_type>(-1);

    // Names the base explicitly because operator[] in this class takes a key, not a position.
    const value_type& EntryAt(size_type i) const { return Container::operator[](i); }

    // Hashing the text view makes a key hash alike whether it arrives as a string, a view or a
    // literal.
    static size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    template <class K>
    size_type Position(const K& key) const {
        const std::string_view wanted(key);
        if (_slots.empty()) {
            for (size_type i = 0; i < this->size(); ++i)
                if (std::string_view(EntryAt(i).first) == wanted) return i;
            return NotFound;
        }
        // The table size is a power of two, so the mask does the work of a modulo and the probe
        // wraps from the last slot to the first.
        const size_t mask = _slots.size() - 1;
        for (size_t slot = HashOf(wanted) & mask;; slot = (slot + 1) & mask) {
            const uint32_t entry = _slots[slot];
            // A free slot ends the probe: Place would have used it for this key. The loop needs at
            // least one free slot to finish for an absent key, which the half-full limit
            // guarantees.
            if (entry == 0) return NotFound;
            // The text itself is compared, so keys with colliding hashes cost extra steps but are
            // never confused.
            if (std::string_view(EntryAt(entry - 1).first) == wanted) return entry - 1;
        }
    }

    iterator IteratorAt(size_type at) {
        return at == NotFound ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(at);
    }

    T& AtPosition(size_type at) {
        if (at == NotFound) throw std::out_of_range("key not found");
        return Container::operator[](at).second;
    }

    template <class K>
    size_type EraseKey(const K& key) {
        const auto at = Position(key);
        if (at == NotFound) return 0;
        erase(this->begin() + static_cast<std::ptrdiff_t>(at));
        return 1;
    }

    // Must probe in the same order as Position, or the entry could not be found again. It does not
    // look for duplicates; callers have already ruled them out.
    void Place(size_type position) {
        const size_t mask = _slots.size() - 1;
        size_t slot = HashOf(std::string_view(EntryAt(position).first)) & mask;
        while (_slots[slot] != 0) slot = (slot + 1) & mask;
        _slots[slot] = static_cast<uint32_t>(position + 1);
    }

    // After an entry was appended: index it, growing the table to keep it at most half full.
    void IndexLast() {
        const size_type n = this->size();
        if (n <= LinearLimit) return;
        if (_slots.size() < 2 * n) {
            Reindex();
            return;
        }
        Place(n - 1);
    }

    // Builds the table from scratch, or drops it when the object has shrunk to LinearLimit or
    // fewer, which returns Position to scanning. The ninth entry gives 64 slots (the first power
    // of two not below 36), which last until the 33rd entry needs 66 and the table grows to 256.
    // Growing in such jumps keeps the average cost of an append constant.
    void Reindex() {
        const size_type n = this->size();
        if (n <= LinearLimit) {
            _slots.clear();
            return;
        }
        size_t capacity = 32;
        while (capacity < 4 * n) capacity *= 2;
        _slots.assign(capacity, 0);
        for (size_type i = 0; i < n; ++i) Place(i);
    }

    // Position + 1 of the entry whose key hashes near the slot; 0 for a free slot.
    std::vector<uint32_t> _slots;
};

} // namespace Engine
