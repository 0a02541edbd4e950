#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Corvane::Extensions {

namespace Detail {
// The unqualified name of a type from the compiler's name (namespaces and template arguments dropped).
std::string ShortNameFromTypeInfo(const std::type_info& type);
} // namespace Detail

// The short name of a type as the collection printers show it: the common runtime names for the
// built-in numbers and strings (Int32, Single, String, ...), otherwise the type's own unqualified name.
template <typename T>
std::string ShortTypeName() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) return "Boolean";
    else if constexpr (std::is_same_v<U, char>) return "Char";
    else if constexpr (std::is_same_v<U, std::int8_t>) return "SByte";
    else if constexpr (std::is_same_v<U, std::uint8_t>) return "Byte";
    else if constexpr (std::is_same_v<U, std::int16_t>) return "Int16";
    else if constexpr (std::is_same_v<U, std::uint16_t>) return "UInt16";
    else if constexpr (std::is_same_v<U, std::int32_t>) return "Int32";
    else if constexpr (std::is_same_v<U, std::uint32_t>) return "UInt32";
    else if constexpr (std::is_same_v<U, std::int64_t> || std::is_same_v<U, long long>) return "Int64";
    else if constexpr (std::is_same_v<U, std::uint64_t> || std::is_same_v<U, unsigned long long>) return "UInt64";
    else if constexpr (std::is_same_v<U, float>) return "Single";
    else if constexpr (std::is_same_v<U, double>) return "Double";
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                       std::is_same_v<U, const char*>)
        return "String";
    else return Detail::ShortNameFromTypeInfo(typeid(U));
}

template <typename T>
concept HasToStringMember = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <typename T>
concept Streamable = requires(std::ostream& stream, const T& value) { stream << value; };

template <typename T>
concept PointerLike = requires(const T& value) {
    static_cast<bool>(value);
    *value;
};

// An item's own text form: strings as they are, True/False, the shortest text that reads back as the same
// number, enumerations as their number, a ToString() member or a stream operator when the type has one,
// the pointed-to item for pointers (empty for a null one), else the type's short name.
template <typename T>
std::string ToDisplayString(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::string>) return value;
    else if constexpr (std::is_convertible_v<const U&, std::string_view>) return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<U, bool>) return value ? "True" : "False";
    else if constexpr (std::is_same_v<U, char>) return std::string(1, value);
    else if constexpr (std::is_arithmetic_v<U>) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_enum_v<U>) return ToDisplayString(static_cast<std::underlying_type_t<U>>(value));
    else if constexpr (HasToStringMember<U>) return value.ToString();
    else if constexpr (PointerLike<U>) return value ? ToDisplayString(*value) : std::string();
    else if constexpr (Streamable<U>) {
        std::ostringstream stream;
        stream << value;
        return stream.str();
    } else return ShortTypeName<U>();
}

} // namespace Corvane::Extensions
