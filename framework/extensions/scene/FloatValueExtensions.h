#pragma once

#include "framework/datatypes/ValueHolders.h"

#include "engine/curves/AnimationCurve.h"
#include "engine/routines/CancellationToken.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"

#include <optional>

namespace Corvane::Extensions {

// Moves a shared float from startValue to endValue over `time` seconds of unscaled (real) time:
// Value = startValue + curve(t) x (endValue - startValue) with t = elapsed / time (the ratio itself
// without a curve). The value is set to startValue when the tween starts and takes its first step in
// the same frame. In the plain forms t is not clamped, so the last step may pass the end slightly; the
// clamped forms clamp t to 0..1 before the curve and so end on curve(1). A time of 0 or less applies
// t = 1 at once. The float value must outlive the tween; the curve is copied.
class FloatValueExtensions {
public:
    using FloatValue = Corvane::DataTypes::FloatValue;
    using Curve = std::optional<Engine::AnimationCurve>;

    static Engine::Routine TweenValue(FloatValue& floatValue, float startValue, float endValue, float time,
                                      Curve curve = std::nullopt);
    static Engine::Routine TweenValueClamped(FloatValue& floatValue, float startValue, float endValue, float time,
                                             Curve curve = std::nullopt);
    static Engine::Task<> TweenValueAsync(FloatValue& floatValue, float startValue, float endValue, float time,
                                          Curve curve = std::nullopt, Engine::CancellationToken token = {});
    static Engine::Task<> TweenValueClampedAsync(FloatValue& floatValue, float startValue, float endValue, float time,
                                                 Curve curve = std::nullopt, Engine::CancellationToken token = {});
};

} // namespace Corvane::Extensions
