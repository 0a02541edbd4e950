#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Corvane::DataTypes {

struct Size {
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float width, float height) : Width(width), Height(height) {}

    bool Equals(const Size& other) const { return *this == other; }
    bool operator==(const Size& other) const = default;
    std::size_t GetHashCode() const;

    Size operator*(float factor) const { return {Width * factor, Height * factor}; }

    // "Size[1.2, 2.0]": one decimal each, in the invariant culture.
    std::string ToString() const;
};

struct SizeInt {
    int Width = 0;
    int Height = 0;

    constexpr SizeInt(int width = 0, int height = 0) : Width(width), Height(height) {}

    bool Equals(const SizeInt& other) const { return *this == other; }
    bool operator==(const SizeInt& other) const = default;
    std::size_t GetHashCode() const;

    // Each field multiplied in single precision and truncated toward zero (saturating at the int range).
    SizeInt operator*(float factor) const;
    // Both fields multiplied; an overflow wraps around as 32-bit arithmetic does.
    SizeInt operator*(int factor) const;

    // "Size[3, 5]"
    std::string ToString() const;
};

} // namespace Corvane::DataTypes

template <>
struct std::hash<Corvane::DataTypes::Size> {
    std::size_t operator()(const Corvane::DataTypes::Size& size) const { return size.GetHashCode(); }
};

template <>
struct std::hash<Corvane::DataTypes::SizeInt> {
    std::size_t operator()(const Corvane::DataTypes::SizeInt& size) const { return size.GetHashCode(); }
};
