#pragma once

#include <cstdint>

#include "engine/time/Clock.h"

namespace Engine {

// The time of one runtime; the runtime advances it and Time's static accessors read it.
// Times are kept in double and read as float.
class TimeState {
public:
    TimeState() = default;
    TimeState(const TimeState&) = delete;
    TimeState& operator=(const TimeState&) = delete;

    // The runtime installs its state as the current one for its lifetime.
    static TimeState* TryCurrent();
    static void SetCurrent(TimeState* state);

    // Starts a frame covering unscaledDelta real seconds: frame count, unscaled and scaled
    // delta and time, and the fixed-step accumulator.
    void BeginFrame(double unscaledDelta, double realtimeNow);
    // True while the accumulator holds another fixed step; takes it and advances fixed time.
    bool NextFixedStep();
    void SetInFixedStep(bool inFixedStep) { InFixedStep = inFixedStep; }

    double DeltaTime = 0.0;
    double UnscaledDeltaTime = 0.0;
    double GameTime = 0.0;
    double UnscaledTime = 0.0;
    double Realtime = 0.0;
    double FixedTime = 0.0;
    double TimeScale = 1.0;
    double FixedDeltaTime = 1.0 / 60.0;
    double MaximumDeltaTime = 1.0 / 3.0;
    double Accumulator = 0.0;
    int64_t FrameCount = 0;
    int TargetFrameRate = -1;
    bool InFixedStep = false;
    // Read by Time::RealtimeSinceStartup (Realtime, taken at the frame start, without one).
    const Clock* RealtimeSource = nullptr;
};

} // namespace Engine
