#pragma once

#include "engine/core/Log.h"
#include "framework/extensions/ArgumentMissingError.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/extensions/TypeText.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Basics::Extensions {

// Helpers on fixed-length arrays (held as vectors whose length the helpers never change in place; the
// growing helpers return a new array). Overloads taking a pointer treat a null pointer as a missing array.
struct ArrayExtension {
    static constexpr const char* CommaSeparator = ", ";

    template <typename T>
    static bool ContainsIndex(const std::vector<T>& array, int index) {
        return Detail::InRange(array.size(), index);
    }
    template <typename T>
    static bool ContainsIndex(const std::vector<T>* array, int index) {
        return array != nullptr && ContainsIndex(*array, index);
    }

    template <typename T>
    static int GetLastIndex(const std::vector<T>& array) {
        return static_cast<int>(array.size()) - 1;
    }
    template <typename T>
    static int GetLastIndex(const std::vector<T>* array) {
        return array != nullptr ? GetLastIndex(*array) : -1;
    }

    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>& array) {
        return array.empty();
    }
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* array) {
        return array == nullptr || array->empty();
    }
    template <typename T>
    static bool IsNotNullOrEmpty(const std::vector<T>& array) {
        return !array.empty();
    }
    template <typename T>
    static bool IsNotNullOrEmpty(const std::vector<T>* array) {
        return array != nullptr && !array->empty();
    }

    template <typename T>
    static T SafeGet(const std::vector<T>& array, int index, T defaultValue = T{}) {
        return Detail::InRange(array.size(), index) ? array[static_cast<std::size_t>(index)] : defaultValue;
    }
    template <typename T>
    static T SafeGet(const std::vector<T>* array, int index, T defaultValue = T{}) {
        return array != nullptr ? SafeGet(*array, index, std::move(defaultValue)) : defaultValue;
    }

    // The item at the index clamped into the array; an empty array is an out-of-range error.
    template <typename T>
    static const T& GetClamped(const std::vector<T>& array, int index) {
        if (array.empty()) throw std::out_of_range("GetClamped of an empty array");
        return array[Detail::ClampedIndex(array.size(), index)];
    }

    template <typename T>
    static T SafeGetClamped(const std::vector<T>& array, int index, T defaultValue = T{}) {
        return array.empty() ? defaultValue : GetClamped(array, index);
    }
    template <typename T>
    static T SafeGetClamped(const std::vector<T>* array, int index, T defaultValue = T{}) {
        return array != nullptr ? SafeGetClamped(*array, index, std::move(defaultValue)) : defaultValue;
    }

    template <typename T>
    static T GetLooped(const std::vector<T>& array, int index) {
        if (array.empty()) return T{};
        return array[Detail::LoopedIndex(array.size(), index)];
    }

    // The item at a uniform index from a new generator seeded with the seed (from the clock when it is 0);
    // an empty array is an out-of-range error.
    template <typename T>
    static const T& GetRandom(const std::vector<T>& array, int seed = 0) {
        return array[Detail::RandomIndex(array.size(), seed)];
    }

    // The default value for an empty array, the only item of a one-item array, else GetRandom.
    template <typename T>
    static T SafeGetRandom(const std::vector<T>& array, T defaultValue = T{}, int seed = 0) {
        if (array.empty()) return defaultValue;
        if (array.size() == 1) return array.front();
        return GetRandom(array, seed);
    }
    template <typename T>
    static T SafeGetRandom(const std::vector<T>* array, T defaultValue = T{}, int seed = 0) {
        return array != nullptr ? SafeGetRandom(*array, std::move(defaultValue), seed) : defaultValue;
    }

    // A new array one longer, with the item last.
    template <typename T, typename U>
    static std::vector<T> Append(const std::vector<T>& array, U&& item) {
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.end());
        result.push_back(std::forward<U>(item));
        return result;
    }

    template <typename T>
    static std::vector<T> Concat(const std::vector<T>& arrayA, const std::vector<T>& arrayB) {
        std::vector<T> result;
        result.reserve(arrayA.size() + arrayB.size());
        result.insert(result.end(), arrayA.begin(), arrayA.end());
        result.insert(result.end(), arrayB.begin(), arrayB.end());
        return result;
    }
    // A missing argument is an ArgumentMissingError naming "arrayA" or "arrayB" (arrayA is checked first).
    template <typename T>
    static std::vector<T> Concat(const std::vector<T>* arrayA, const std::vector<T>* arrayB) {
        if (arrayA == nullptr) throw Corvane::Extensions::ArgumentMissingError("arrayA");
        if (arrayB == nullptr) throw Corvane::Extensions::ArgumentMissingError("arrayB");
        return Concat(*arrayA, *arrayB);
    }

    // Copies source[i] into array[i] below the shorter length, when both hold items.
    template <typename T>
    static void CopyFrom(std::vector<T>& array, const std::vector<T>& source) {
        const std::size_t count = std::min(array.size(), source.size());
        for (std::size_t i = 0; i < count; ++i) array[i] = source[i];
    }
    template <typename T>
    static void CopyFrom(std::vector<T>* array, const std::vector<T>* source) {
        if (array != nullptr && source != nullptr) CopyFrom(*array, *source);
    }

    // A new array one longer with a default-valued slot at the index; an index below zero or above the
    // length logs an error and returns the array unchanged.
    template <typename T>
    static std::vector<T> InsertAt(const std::vector<T>& array, int index) {
        if (index < 0) {
            Engine::Log::Error("Index is less than zero. Array is not modified");
            return array;
        }
        if (static_cast<std::size_t>(index) > array.size()) {
            Engine::Log::Error("Index exceeds array length. Array is not modified");
            return array;
        }
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.begin() + index);
        result.emplace_back();
        result.insert(result.end(), array.begin() + index, array.end());
        return result;
    }

    // The highest index whose item satisfies the predicate, or -1; the predicate sees every item from the first.
    template <typename T, typename Predicate>
    static int FindLastIndex(const std::vector<T>& array, Predicate&& predicate) {
        if constexpr (requires { static_cast<bool>(predicate); }) {
            if (!static_cast<bool>(predicate)) throw Corvane::Extensions::ArgumentMissingError("predicate");
        }
        int last = -1;
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (predicate(array[i])) last = static_cast<int>(i);
        }
        return last;
    }
    template <typename T, typename Predicate>
    static int FindLastIndex(const std::vector<T>* array, Predicate&& predicate) {
        if (array == nullptr) throw Corvane::Extensions::ArgumentMissingError("array");
        return FindLastIndex(*array, std::forward<Predicate>(predicate));
    }

    // "Int32[] : 1, 2, 3"
    template <typename T>
    static std::string ElementsToString(const std::vector<T>& array) {
        return Corvane::Extensions::ShortTypeName<T>() + "[] : " + Detail::JoinItems(array, CommaSeparator);
    }
};

} // namespace Corvane::Basics::Extensions
