/*
 * Gives static access to the current TimeState. Each call looks the state up again through
 * State(), so results follow whichever state is installed at that moment. Setters clamp their
 * input before storing it, and values kept in double are narrowed to float only on reading.
 */
#include "engine/time/Time.h"

#include "engine/core/Log.h"
#include "engine/time/TimeState.h"

#include <algorithm>

namespace Engine {
namespace {
// Without a runtime every accessor reads the values of a fresh state.
TimeState& State() {
    if (TimeState* state = TimeState::TryCurrent()) return *state;
    // Setters called without a runtime write to this one static object, so later calls without a
    // runtime see those values; an installed state does not receive them.
    static TimeState defaults;
    return defaults;
}
} // namespace

float Time::DeltaTime() {
    auto& s = State();
    return static_cast<float>(s.InFixedStep ? s.FixedDeltaTime : s.DeltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(State().UnscaledDeltaTime); }
float Time::GameTime() { return static_cast<float>(GameTimeAsDouble()); }
double Time::GameTimeAsDouble() {
    auto& s = State();
    return s.InFixedStep ? s.FixedTime : s.GameTime;
}
float Time::UnscaledTime() { return static_cast<float>(State().UnscaledTime); }
double Time::UnscaledTimeAsDouble() { return State().UnscaledTime; }
float Time::RealtimeSinceStartup() {
    auto& s = State();
    return static_cast<float>(s.RealtimeSource ? s.RealtimeSource->Now() : s.Realtime);
}
float Time::FixedTime() { return static_cast<float>(State().FixedTime); }
float Time::TimeScale() { return static_cast<float>(State().TimeScale); }

void Time::SetTimeScale(float scale) {
    if (scale < 0.0f) {
        Log::Warning("Time scale cannot be negative; " + std::to_string(scale) + " is taken as 0");
        scale = 0.0f;
    }
    State().TimeScale = scale;
}

float Time::FixedDeltaTime() { return static_cast<float>(State().FixedDeltaTime); }
void Time::SetFixedDeltaTime(float seconds) { State().FixedDeltaTime = std::max(0.0001, static_cast<double>(seconds)); }
float Time::MaximumDeltaTime() { return static_cast<float>(State().MaximumDeltaTime); }
void Time::SetMaximumDeltaTime(float seconds) {
    // The cap is held to at least one fixed step as set at this moment: with a step of 1/60 s, a
    // request for 0.01 stores about 0.0167.
    State().MaximumDeltaTime = std::max(static_cast<double>(seconds), State().FixedDeltaTime);
}
int64_t Time::FrameCount() { return State().FrameCount; }
bool Time::InFixedTimeStep() { return State().InFixedStep; }
int Time::TargetFrameRate() { return State().TargetFrameRate; }
// Zero and negative rates are stored as -1, so readers see a single value for no target.
void Time::SetTargetFrameRate(int framesPerSecond) { State().TargetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond; }

} // namespace Engine
