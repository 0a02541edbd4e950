#pragma once

#include <concepts>
#include <utility>

namespace Corvane::Extensions {

// Adds or removes only when that changes the set; works on any set with contains/insert/erase.
struct HashSetExtensions {
    template <typename Set, typename T>
    static void SafeAdd(Set& hashSet, T&& item) {
        if (!hashSet.contains(item)) hashSet.insert(std::forward<T>(item));
    }
    template <typename Set, typename T>
    static void SafeRemove(Set& hashSet, const T& item) {
        if (hashSet.contains(item)) hashSet.erase(item);
    }
};

// An existing key keeps its value; removing an absent key does nothing.
struct DictionaryExtensions {
    template <typename Map, typename K, typename V>
    static void SafeAdd(Map& dictionary, K&& key, V&& value) {
        if (!dictionary.contains(key)) dictionary.emplace(std::forward<K>(key), std::forward<V>(value));
    }
    template <typename Map, typename K>
    static void SafeRemove(Map& dictionary, const K& key) {
        if (dictionary.contains(key)) dictionary.erase(key);
    }
};

// A resettable forward cursor: MoveNext() advances and tells whether an item is there, Current() reads it.
template <typename E>
concept Enumerator = requires(E& enumerator) {
    { enumerator.MoveNext() } -> std::convertible_to<bool>;
    enumerator.Current();
    enumerator.Reset();
};

struct EnumeratorExt {
    // Advances; the new current item, or the default value once the sequence is exhausted.
    template <Enumerator E>
    static auto GetNextValue(E& enumerator) -> std::remove_cvref_t<decltype(enumerator.Current())> {
        using T = std::remove_cvref_t<decltype(enumerator.Current())>;
        return enumerator.MoveNext() ? T(enumerator.Current()) : T{};
    }

    // Advances; when exhausted, starts again from the beginning. An empty sequence gives the default value.
    template <Enumerator E>
    static auto GetNextValueLooped(E& enumerator) -> std::remove_cvref_t<decltype(enumerator.Current())> {
        using T = std::remove_cvref_t<decltype(enumerator.Current())>;
        if (!enumerator.MoveNext()) {
            enumerator.Reset();
            if (!enumerator.MoveNext()) return T{};
        }
        return T(enumerator.Current());
    }
};

// An Enumerator over any container with begin/end; the container must outlive it.
template <typename Container>
class ContainerEnumerator {
public:
    explicit ContainerEnumerator(const Container& container) : _container(&container) {}

    bool MoveNext() {
        if (!_started) {
            _started = true;
            _position = _container->begin();
        } else if (_position != _container->end()) {
            ++_position;
        }
        return _position != _container->end();
    }
    const auto& Current() const { return *_position; }
    void Reset() { _started = false; }

private:
    const Container* _container;
    typename Container::const_iterator _position{};
    bool _started = false;
};

} // namespace Corvane::Extensions
