#pragma once

#include "framework/extensions/EnumExtensions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

// The game's enumerations are declared once, with their member names and values:
//
//     GAME_ENUM(MonsterSize, (Small, 0), (Medium, 1), (Large, 2))
//
// which defines `enum class MonsterSize : int32_t`, lists its members for the framework's enum
// helpers (Corvane::Extensions::EnumExtensions) and gives their names to EnumName, ToString and
// ParseEnum below. The values are part of stored and authored data: never renumber a member.

namespace Game {

template <class E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

// An enumeration declared with GAME_ENUM.
template <class E>
concept GameEnum = std::is_enum_v<E> && requires(E value) { GameEnumEntries(value); };

// The member's name; empty for a value that names no member.
template <GameEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : GameEnumEntries(E{}))
        if (entry.Value == value) return entry.Name;
    return {};
}

template <GameEnum E>
constexpr bool IsDefined(E value) {
    return !EnumName(value).empty();
}

// The member's name, or the decimal value for a value that names no member.
template <GameEnum E>
std::string ToString(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member of that exact name.
template <GameEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : GameEnumEntries(E{}))
        if (entry.Name == name) return entry.Value;
    return std::nullopt;
}

// Every member in declaration order.
template <GameEnum E>
constexpr auto EnumMembers() {
    constexpr auto entries = GameEnumEntries(E{});
    std::array<E, std::tuple_size_v<decltype(GameEnumEntries(E{}))>> members{};
    for (size_t i = 0; i < entries.size(); ++i) members[i] = entries[i].Value;
    return members;
}

// The member's integer value.
template <GameEnum E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(value);
}

} // namespace Game

#define GAME_ENUM_PARENS ()
#define GAME_ENUM_EXPAND(...) GAME_ENUM_EXPAND3(GAME_ENUM_EXPAND3(GAME_ENUM_EXPAND3(GAME_ENUM_EXPAND3(__VA_ARGS__))))
#define GAME_ENUM_EXPAND3(...) GAME_ENUM_EXPAND2(GAME_ENUM_EXPAND2(GAME_ENUM_EXPAND2(GAME_ENUM_EXPAND2(__VA_ARGS__))))
#define GAME_ENUM_EXPAND2(...) GAME_ENUM_EXPAND1(GAME_ENUM_EXPAND1(GAME_ENUM_EXPAND1(GAME_ENUM_EXPAND1(__VA_ARGS__))))
#define GAME_ENUM_EXPAND1(...) __VA_ARGS__
#define GAME_ENUM_FOR_EACH(macro, type, ...) \
    __VA_OPT__(GAME_ENUM_EXPAND(GAME_ENUM_FOR_EACH_HELPER(macro, type, __VA_ARGS__)))
#define GAME_ENUM_FOR_EACH_HELPER(macro, type, first, ...) \
    macro(type, first) __VA_OPT__(GAME_ENUM_FOR_EACH_AGAIN GAME_ENUM_PARENS(macro, type, __VA_ARGS__))
#define GAME_ENUM_FOR_EACH_AGAIN() GAME_ENUM_FOR_EACH_HELPER
#define GAME_ENUM_UNPACK(...) __VA_ARGS__
#define GAME_ENUM_CALL(macro, ...) macro(__VA_ARGS__)

#define GAME_ENUM_DECLARE_MEMBER(type, name, value) name = value,
#define GAME_ENUM_DECLARE(type, entry) GAME_ENUM_CALL(GAME_ENUM_DECLARE_MEMBER, type, GAME_ENUM_UNPACK entry)
#define GAME_ENUM_VALUE_MEMBER(type, name, value) type::name,
#define GAME_ENUM_VALUE(type, entry) GAME_ENUM_CALL(GAME_ENUM_VALUE_MEMBER, type, GAME_ENUM_UNPACK entry)
#define GAME_ENUM_ENTRY_MEMBER(type, name, value) ::Game::EnumEntry<type>{type::name, #name},
#define GAME_ENUM_ENTRY(type, entry) GAME_ENUM_CALL(GAME_ENUM_ENTRY_MEMBER, type, GAME_ENUM_UNPACK entry)

#define GAME_ENUM(Type, ...)                                                                         \
    enum class Type : int32_t { GAME_ENUM_FOR_EACH(GAME_ENUM_DECLARE, Type, __VA_ARGS__) };          \
    [[maybe_unused]] constexpr auto CorvaneEnumValues(Type) {                                        \
        return std::to_array<Type>({GAME_ENUM_FOR_EACH(GAME_ENUM_VALUE, Type, __VA_ARGS__)});        \
    }                                                                                                \
    [[maybe_unused]] constexpr auto GameEnumEntries(Type) {                                          \
        return std::to_array<::Game::EnumEntry<Type>>({GAME_ENUM_FOR_EACH(GAME_ENUM_ENTRY, Type, __VA_ARGS__)}); \
    }                                                                                                \
    static_assert(true)
