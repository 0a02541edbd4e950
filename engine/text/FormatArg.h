#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// A malformed composite format or numeric pattern (an unclosed brace, an argument index
// beyond the arguments, an unknown standard format letter).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format. Integers keep their width (for hexadecimal output);
// float and double keep their type, because their shortest round-trip texts differ.
class FormatArg {
public:
    enum class Type { Signed, Unsigned, Float, Double, Bool, String };

    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : _bits(sizeof(T) * 8) {
        if constexpr (std::is_signed_v<T>) {
            _type = Type::Signed;
            _signed = value;
        } else {
            _type = Type::Unsigned;
            _unsigned = value;
        }
    }
    FormatArg(bool value) : _type(Type::Bool), _signed(value ? 1 : 0) {}
    FormatArg(float value) : _type(Type::Float), _float(value) {}
    FormatArg(double value) : _type(Type::Double), _double(value) {}
    FormatArg(std::string_view value) : _type(Type::String), _string(value) {}
    FormatArg(const std::string& value) : _type(Type::String), _string(value) {}
    FormatArg(const char* value) : _type(Type::String), _string(value ? value : "") {}
    FormatArg(char value) = delete; // a char is text or a number; say which

    Type GetType() const { return _type; }
    int Bits() const { return _bits; }
    int64_t Signed() const { return _signed; }
    uint64_t Unsigned() const { return _unsigned; }
    float Float() const { return _float; }
    double Double() const { return _double; }
    std::string_view String() const { return _string; }

private:
    Type _type;
    int _bits = 64;
    int64_t _signed = 0;
    uint64_t _unsigned = 0;
    float _float = 0;
    double _double = 0;
    std::string_view _string;
};

} // namespace Engine
