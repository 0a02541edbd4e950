#include "engine/time/TimeState.h"

#include <algorithm>

namespace Engine {
namespace {
TimeState* g_current = nullptr;
}

TimeState* TimeState::TryCurrent() { return g_current; }
void TimeState::SetCurrent(TimeState* state) { g_current = state; }

void TimeState::BeginFrame(double unscaledDelta, double realtimeNow) {
    ++FrameCount;
    UnscaledDeltaTime = std::max(0.0, unscaledDelta);
    UnscaledTime += UnscaledDeltaTime;
    Realtime = realtimeNow;
    // A long hitch (a breakpoint, the app coming back) does not become one huge step.
    DeltaTime = std::min(UnscaledDeltaTime, MaximumDeltaTime) * TimeScale;
    GameTime += DeltaTime;
    Accumulator += DeltaTime;
}

bool TimeState::NextFixedStep() {
    // A tolerance keeps "one frame of 1/60 s = one fixed step of 1/60 s" exact despite rounding.
    const double tolerance = FixedDeltaTime * 1e-6;
    if (FixedDeltaTime <= 0.0 || Accumulator + tolerance < FixedDeltaTime) return false;
    Accumulator = std::max(0.0, Accumulator - FixedDeltaTime);
    FixedTime += FixedDeltaTime;
    return true;
}

} // namespace Engine
