#include "framework/animation/tweens/NumericTextTweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Corvane::Animation {

namespace {

template <class Int, class Real>
Int Saturate(Real value) {
    if (std::isnan(value)) return 0;
    // The limits as Real: the upper one rounds up to a power of two, so compare with >=.
    if (value >= static_cast<Real>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<Real>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

} // namespace

namespace Detail {

Engine::GameObject* TweenNumericTextBase::GetSceneObject() const {
    Engine::Label* label = _text.Get();
    return label ? &label->GetGameObject() : nullptr;
}

void TweenNumericTextBase::Print(int64_t value) {
    if (value == _prevPrintedValue) return;
    Engine::Label* label = _text.Get();
    if (!label) return;
    label->SetText(std::to_string(value));
    _prevPrintedValue = value;
}

} // namespace Detail

int32_t TweenNumericTextInt::GetPrintedValue(float ratio) const {
    const float start = static_cast<float>(_value.Start);
    const float end = static_cast<float>(_value.End);
    return Saturate<int32_t>(std::ceil(start + std::clamp(ratio, 0.0f, 1.0f) * (end - start)));
}

void TweenNumericTextInt::UpdateValue(float ratio) { Print(GetPrintedValue(ratio)); }

int64_t TweenNumericTextLong::GetPrintedValue(float ratio) const {
    const float clamped = std::clamp(ratio, 0.0f, 1.0f);
    if (clamped >= 1.0f) return _value.End;
    // Rounding the start up changes nothing, so only the climb is rounded: ceiling(Start + x) equals
    // Start + ceiling(x) for a whole Start, and the sum stays exact in 64 bits.
    const double span = static_cast<double>(_value.End) - static_cast<double>(_value.Start);
    const double climb = std::ceil(static_cast<double>(clamped) * span);
    const int64_t low = std::min(_value.Start, _value.End);
    const int64_t high = std::max(_value.Start, _value.End);
    // Far-apart ends make a climb that overflows the sum; the result always stays between the ends.
    const int64_t offset = Saturate<int64_t>(climb);
    int64_t value;
    if (__builtin_add_overflow(_value.Start, offset, &value)) value = offset > 0 ? high : low;
    return std::clamp(value, low, high);
}

void TweenNumericTextLong::UpdateValue(float ratio) { Print(GetPrintedValue(ratio)); }

} // namespace Corvane::Animation
