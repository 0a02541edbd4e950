#pragma once

#include <chrono>

namespace Engine {

// The source of frame durations. The runtime asks it once per frame how much real time the
// frame covers; the real clock measures it, the manual clock hands out a set value, so tests
// and headless runs are exact and independent of the machine's speed.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds the frame about to run covers (0 or more).
    virtual double NextFrameDelta() = 0;
    // Real seconds since the clock was created.
    virtual double Now() const = 0;
    // Lets the clock pace frames (the real clock sleeps towards the target rate; the manual
    // clock never waits). A rate of 0 or less means as fast as possible.
    virtual void WaitForTargetFrameRate(int targetFrameRate) { (void)targetFrameRate; }
};

// Every frame lasts exactly FrameDelta() seconds (1/60 by default).
class ManualClock final : public Clock {
public:
    explicit ManualClock(double frameDelta = 1.0 / 60.0) : _frameDelta(frameDelta < 0.0 ? 0.0 : frameDelta) {}
    double FrameDelta() const { return _frameDelta; }
    void SetFrameDelta(double seconds) { _frameDelta = seconds < 0.0 ? 0.0 : seconds; }
    double NextFrameDelta() override {
        _now += _frameDelta;
        return _frameDelta;
    }
    double Now() const override { return _now; }
    // Moves real time on without a frame (as if the app had been suspended).
    void Advance(double seconds) {
        if (seconds > 0.0) _now += seconds;
    }

private:
    double _frameDelta;
    double _now = 0.0;
};

// Wall-clock time from the steady clock. The first frame counts 1/60 s.
class RealClock final : public Clock {
public:
    RealClock() : _start(std::chrono::steady_clock::now()), _last(_start) {}
    double NextFrameDelta() override;
    double Now() const override;
    void WaitForTargetFrameRate(int targetFrameRate) override;

private:
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _last;
    bool _first = true;
};

} // namespace Engine
