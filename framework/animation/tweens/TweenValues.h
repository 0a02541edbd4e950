#pragma once

#include "engine/json/Json.h"

#include <cstdint>

namespace Corvane::Animation::DataTypes {

// Length of one cycle and the wait before the first one, in seconds.
class TweenTimingsValue {
public:
    float Duration = 0.0f;
    float Delay = 0.0f;

    ENGINE_JSON_FIELDS(TweenTimingsValue, Duration, Delay)
};

struct TweenFloatValue {
    float Start = 0.0f;
    float End = 0.0f;

    ENGINE_JSON_FIELDS(TweenFloatValue, Start, End)
};

struct TweenIntValue {
    int32_t Start = 0;
    int32_t End = 0;

    ENGINE_JSON_FIELDS(TweenIntValue, Start, End)
};

struct TweenLongValue {
    int64_t Start = 0;
    int64_t End = 0;

    ENGINE_JSON_FIELDS(TweenLongValue, Start, End)
};

} // namespace Corvane::Animation::DataTypes
