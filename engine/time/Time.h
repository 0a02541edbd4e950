#pragma once

#include <cstdint>

namespace Engine {

// Frame time of the current runtime (defaults when none exists).
//
// DeltaTime is the scaled duration of this frame: the real frame time, capped at
// MaximumDeltaTime, times TimeScale (0 allowed: the game time stands still while unscaled
// time runs on). Inside fixed steps DeltaTime reads FixedDeltaTime and GameTime FixedTime.
// Fixed steps run on scaled time: an accumulator collects DeltaTime and each fixed step takes
// FixedDeltaTime (1/60 s by default) from it, so time scale 0 runs none.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since the start, at the beginning of this frame.
    static float GameTime();
    static double GameTimeAsDouble();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    // Real seconds since the clock started, read now (the manual clock: the frames run so far).
    static float RealtimeSinceStartup();
    static float FixedTime();
    static float TimeScale();
    // Negative values are taken as 0 (with a warning).
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    // Values below 0.0001 s are raised to it.
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Frames started so far; 1 during the first frame.
    static int64_t FrameCount();
    static bool InFixedTimeStep();
    // Frames per second the real-clock loop paces itself to; -1 (default): as fast as it can.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace Engine
