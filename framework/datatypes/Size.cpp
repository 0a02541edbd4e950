/*
 * Hashes, scales and prints float and int sizes. Int scaling has two overflow behaviours,
 * depending on the factor's type: the float one goes through SaturatingCast, the int one wraps.
 */
#include "framework/datatypes/Size.h"

#include "engine/text/CompositeFormat.h"
#include "framework/extensions/NumbersExtensions.h"

#include <cstdint>

namespace Corvane::DataTypes {

namespace {

// Only first is shifted, so the mix depends on order and swapped sides generally hash differently.
std::size_t CombineHashes(std::size_t first, std::size_t second) {
    return first ^ (second + 0x9e3779b97f4a7c15ULL + (first << 6) + (first >> 2));
}

// The 64-bit product of two ints cannot overflow; keeping its low 32 bits wraps it, so 2147483647
// * 2 gives -2.
int WrappingProduct(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(a) * static_cast<int64_t>(b)));
}

} // namespace

std::size_t Size::GetHashCode() const {
    // +0 and -0 are equal, so they must hash alike.
    return CombineHashes(std::hash<float>{}(Width + 0.0f), std::hash<float>{}(Height + 0.0f));
}

std::string Size::ToString() const { return Engine::Format("Size[{0:0.0}, {1:0.0}]", Width, Height); }

std::size_t SizeInt::GetHashCode() const { return CombineHashes(std::hash<int>{}(Width), std::hash<int>{}(Height)); }

SizeInt SizeInt::operator*(float factor) const {
    using Corvane::Extensions::SaturatingCast;
    return {SaturatingCast<int>(static_cast<float>(Width) * factor), SaturatingCast<int>(static_cast<float>(Height) * factor)};
}

SizeInt SizeInt::operator*(int factor) const { return {WrappingProduct(Width, factor), WrappingProduct(Height, factor)}; }

std::string SizeInt::ToString() const { return Engine::Format("Size[{0}, {1}]", Width, Height); }

} // namespace Corvane::DataTypes
