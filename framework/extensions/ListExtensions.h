#pragma once

#include "engine/random/SeededRandom.h"
#include "framework/extensions/TypeText.h"

#include <algorithm>
#include <optional>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Basics::Extensions {

namespace Detail {

// Index of a looped access: index modulo count, always in 0..count - 1 (-1 is the last item).
inline std::size_t LoopedIndex(std::size_t count, int index) {
    const auto n = static_cast<std::int64_t>(count);
    const auto i = static_cast<std::int64_t>(index);
    if (n == 1) return 0;
    if (i >= 0) return static_cast<std::size_t>(i % n);
    const std::int64_t rest = (-i) % n;
    return rest != 0 ? static_cast<std::size_t>(n - rest) : 0;
}

inline std::size_t ClampedIndex(std::size_t count, int index) {
    if (index <= 0) return 0;
    return std::min(static_cast<std::size_t>(index), count - 1);
}

inline bool InRange(std::size_t count, int index) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// A new generator for one draw: seeded with the seed, or from the clock when the seed is 0.
inline Engine::SeededRandom MakeGenerator(int seed) { return seed == 0 ? Engine::SeededRandom() : Engine::SeededRandom(seed); }

// A uniform index in [0, count); an empty collection is an out-of-range error.
inline std::size_t RandomIndex(std::size_t count, int seed) {
    if (count == 0) throw std::out_of_range("GetRandom of an empty collection");
    Engine::SeededRandom random = MakeGenerator(seed);
    return static_cast<std::size_t>(random.Next(static_cast<int>(count)));
}

template <typename T>
concept Disposable = requires(T& item) { item->Dispose(); };

template <typename T>
std::string JoinItems(const std::vector<T>& items, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += separator;
        text += Corvane::Extensions::ToDisplayString(items[i]);
    }
    return text;
}

// Disposes the items after taking them out of the way of the list: the handles are copied (or, for
// owning pointers, moved out) so that a dispose that changes the list cannot break the walk.
template <Disposable T>
void DisposeItems(std::vector<T>& list, bool clearFirst) {
    if constexpr (std::is_copy_constructible_v<T>) {
        std::vector<T> items = list;
        if (clearFirst) list.clear();
        for (auto& item : items) {
            if (item) item->Dispose();
        }
        if (!clearFirst) list.clear();
    } else {
        std::vector<T> items = std::move(list);
        list.clear();
        for (auto& item : items) {
            if (item) item->Dispose();
        }
    }
}

} // namespace Detail

// Helpers on growable lists. Overloads taking a pointer treat a null pointer as a missing list.
struct ListExtensions {
    static constexpr const char* CommaSeparator = ", ";

    template <typename T>
    static bool ContainsIndex(const std::vector<T>& list, int index) {
        return Detail::InRange(list.size(), index);
    }
    template <typename T>
    static bool ContainsIndex(const std::vector<T>* list, int index) {
        return list != nullptr && ContainsIndex(*list, index);
    }

    template <typename T>
    static int GetLastIndex(const std::vector<T>& list) {
        return static_cast<int>(list.size()) - 1;
    }
    template <typename T>
    static int GetLastIndex(const std::vector<T>* list) {
        return list != nullptr ? GetLastIndex(*list) : -1;
    }

    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <typename T>
    static bool IsNotNullOrEmpty(const std::vector<T>& list) {
        return !list.empty();
    }
    template <typename T>
    static bool IsNotNullOrEmpty(const std::vector<T>* list) {
        return list != nullptr && !list->empty();
    }

    template <typename T>
    static T SafeGet(const std::vector<T>& list, int index, T defaultValue = T{}) {
        return Detail::InRange(list.size(), index) ? list[static_cast<std::size_t>(index)] : defaultValue;
    }
    template <typename T>
    static T SafeGet(const std::vector<T>* list, int index, T defaultValue = T{}) {
        return list != nullptr ? SafeGet(*list, index, std::move(defaultValue)) : defaultValue;
    }

    // The item at the index clamped into the list; an empty list is an out-of-range error.
    template <typename T>
    static const T& GetClamped(const std::vector<T>& list, int index) {
        if (list.empty()) throw std::out_of_range("GetClamped of an empty list");
        return list[Detail::ClampedIndex(list.size(), index)];
    }

    template <typename T>
    static T SafeGetClamped(const std::vector<T>& list, int index, T defaultValue = T{}) {
        return list.empty() ? defaultValue : GetClamped(list, index);
    }
    template <typename T>
    static T SafeGetClamped(const std::vector<T>* list, int index, T defaultValue = T{}) {
        return list != nullptr ? SafeGetClamped(*list, index, std::move(defaultValue)) : defaultValue;
    }

    // The item at the index modulo the count (-1 is the last item); the default value for an empty list.
    template <typename T>
    static T GetLooped(const std::vector<T>& list, int index) {
        if (list.empty()) return T{};
        return list[Detail::LoopedIndex(list.size(), index)];
    }

    // The item at a uniform index from a new generator seeded with the seed (from the clock when it is 0);
    // an empty list is an out-of-range error.
    template <typename T>
    static const T& GetRandom(const std::vector<T>& list, int seed = 0) {
        return list[Detail::RandomIndex(list.size(), seed)];
    }

    template <typename T>
    static T SafeGetRandom(const std::vector<T>& list, T defaultValue = T{}, int seed = 0) {
        return list.empty() ? defaultValue : GetRandom(list, seed);
    }
    template <typename T>
    static T SafeGetRandom(const std::vector<T>* list, T defaultValue = T{}, int seed = 0) {
        return list != nullptr ? SafeGetRandom(*list, std::move(defaultValue), seed) : defaultValue;
    }

    // Fisher-Yates from the end, in place; returns the same list. Without a seed the generator is
    // seeded from the clock.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt) {
        Engine::SeededRandom random = seed.has_value() ? Engine::SeededRandom(*seed) : Engine::SeededRandom();
        std::size_t m = list.size();
        while (m > 1) {
            const auto k = static_cast<std::size_t>(random.Next(static_cast<int>(m)));
            --m;
            std::swap(list[k], list[m]);
        }
        return list;
    }

    template <typename T, typename U>
    static void AddFirst(std::vector<T>& list, U&& item) {
        list.insert(list.begin(), std::forward<U>(item));
    }

    // Removes and returns the last item; the default value when the list is empty.
    template <typename T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return T{};
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }

    // Removes and returns the first item; the default value when the list is empty.
    template <typename T>
    static T Shift(std::vector<T>& list) {
        if (list.empty()) return T{};
        T item = std::move(list.front());
        list.erase(list.begin());
        return item;
    }

    // Removes and returns the item at the index; an index outside the list is an out-of-range error.
    template <typename T>
    static T Extract(std::vector<T>& list, int index) {
        if (!Detail::InRange(list.size(), index)) throw std::out_of_range("Extract index outside the list");
        const auto position = list.begin() + index;
        T item = std::move(*position);
        list.erase(position);
        return item;
    }

    // Removes the first equal item; returns whether one was removed.
    template <typename T, typename U>
    static bool SafeRemove(std::vector<T>& list, const U& value) {
        const auto found = std::find(list.begin(), list.end(), value);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }
    template <typename T, typename U>
    static bool SafeRemove(std::vector<T>* list, const U& value) {
        return list != nullptr && SafeRemove(*list, value);
    }

    // Disposes every item in order, then empties the list. The list still holds its items while they are
    // disposed; the walk goes over a copy, so a dispose that changes the list cannot break it. Owning
    // pointers cannot be copied: they are moved out of the list before the walk.
    template <Detail::Disposable T>
    static void DisposeAndClear(std::vector<T>& list) {
        Detail::DisposeItems(list, false);
    }

    // Empties the list first, then disposes the items it held, in order.
    template <Detail::Disposable T>
    static void SafeDisposeAndClear(std::vector<T>& list) {
        Detail::DisposeItems(list, true);
    }

    // "List<Int32> : 1, 2, 3"
    template <typename T>
    static std::string ElementsToString(const std::vector<T>& list) {
        return "List<" + Corvane::Extensions::ShortTypeName<T>() + "> : " + Detail::JoinItems(list, CommaSeparator);
    }
};

} // namespace Corvane::Basics::Extensions
