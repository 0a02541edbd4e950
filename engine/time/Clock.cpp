/*
 * Measures frame time on the steady clock. NextFrameDelta stamps _last, and WaitForTargetFrameRate
 * sleeps until one frame length after that stamp, so time spent on the frame's own work shortens
 * the sleep.
 */
#include "engine/time/Clock.h"

#include <thread>

namespace Engine {

double RealClock::NextFrameDelta() {
    auto now = std::chrono::steady_clock::now();
    double delta = std::chrono::duration<double>(now - _last).count();
    _last = now;
    if (_first) {
        _first = false;
        return 1.0 / 60.0;
    }
    return delta < 0.0 ? 0.0 : delta;
}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

void RealClock::WaitForTargetFrameRate(int targetFrameRate) {
    if (targetFrameRate <= 0) return;
    auto frame = std::chrono::duration<double>(1.0 / targetFrameRate);
    // At 50 frames per second a frame lasts 20 ms; after 15 ms of work about 5 ms are slept.
    auto due = _last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    auto now = std::chrono::steady_clock::now();
    if (due > now) std::this_thread::sleep_for(due - now);
}

} // namespace Engine
