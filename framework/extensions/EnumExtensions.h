#pragma once

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

// C++ cannot list an enumeration's members by itself, so each enumeration that is stepped through
// declares them once, beside its definition in the same namespace:
//     CORVANE_ENUM_VALUES(MonsterType, MonsterType::Bat, MonsterType::Dragon)
// (for an enumeration nested in a class, declare the same function as a friend inside the class).
#define CORVANE_ENUM_VALUES(EnumType, ...)                                        \
    [[maybe_unused]] constexpr auto CorvaneEnumValues(EnumType) {                 \
        return std::to_array<EnumType>({__VA_ARGS__});                            \
    }

namespace Corvane::Extensions {

// An enumeration whose members were declared with CORVANE_ENUM_VALUES; applying the helpers to any other
// type does not compile.
template <typename T>
concept DeclaredEnum = std::is_enum_v<T> && requires(T value) { CorvaneEnumValues(value); };

struct EnumExtensions {
    // Every member in ascending order of value, compared as unsigned numbers; members that share a value
    // keep their declaration order.
    template <DeclaredEnum T>
    static std::vector<T> GetEnumList() {
        const auto declared = CorvaneEnumValues(T{});
        std::vector<T> values(declared.begin(), declared.end());
        using Unsigned = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::stable_sort(values.begin(), values.end(),
                         [](T a, T b) { return static_cast<Unsigned>(a) < static_cast<Unsigned>(b); });
        return values;
    }

    // The member after source in that order, wrapping from the last to the first; an unknown source gives
    // the first member.
    template <DeclaredEnum T>
    static T NextEnum(T source) {
        const std::vector<T> values = GetEnumList<T>();
        if (values.empty()) return source;
        const auto found = std::find(values.begin(), values.end(), source);
        if (found == values.end()) return values.front();
        const auto next = found + 1;
        return next == values.end() ? values.front() : *next;
    }

    // The member before source, wrapping from the first to the last; an unknown source gives the last.
    template <DeclaredEnum T>
    static T PrevEnum(T source) {
        const std::vector<T> values = GetEnumList<T>();
        if (values.empty()) return source;
        const auto found = std::find(values.begin(), values.end(), source);
        if (found == values.end() || found == values.begin()) return values.back();
        return *(found - 1);
    }
};

} // namespace Corvane::Extensions
