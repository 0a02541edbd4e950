#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A value that is a constant or a random pick between two constants.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants };
    Mode ValueMode = Mode::Constant;
    float Min = 0.0f;
    float Max = 0.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : Min(constant), Max(constant) {}
    MinMaxCurve(float min, float max) : ValueMode(Mode::TwoConstants), Min(min), Max(max) {}
    float Evaluate(float pick) const { return ValueMode == Mode::Constant ? Max : Min + (Max - Min) * pick; }
    float Constant() const { return Max; }
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemShapeType { Point, Sphere, Hemisphere, Cone, Box, Circle };

// CPU particles drawn as camera-facing billboards. Simulated in the Render phase on scaled time
// (or unscaled time), only while the object is active and the component enabled.
//
// States: stopped (nothing emitted; live particles run out), playing (emitting while within
// Duration, or for ever when Looping), paused (frozen). A system that stops emitting, by Stop or
// at the end of a one-shot Duration, reports itself stopped (Stopped callback, StopAction) once
// its last particle has died. Play, Stop, Clear and Emit are passed to the backend as effect
// calls named after the object.
class ParticleSystem : public Behaviour<ParticleSystem, Renderer> {
public:
    struct MainModule {
        float Duration = 5.0f;
        bool Looping = true;
        float StartDelay = 0.0f;
        MinMaxCurve StartLifetime{5.0f};
        MinMaxCurve StartSpeed{5.0f};
        MinMaxCurve StartSize{1.0f};
        MinMaxCurve StartRotation{0.0f}; // degrees
        MinMaxGradient StartColor{Color::White()};
        float GravityModifier = 0.0f;
        ParticleSystemSimulationSpace SimulationSpace = ParticleSystemSimulationSpace::Local;
        bool PlayOnAwake = true;
        int MaxParticles = 1000;
        float SimulationSpeed = 1.0f;
        bool UseUnscaledTime = false;
        ParticleSystemStopAction StopAction = ParticleSystemStopAction::None;
    };
    struct Burst {
        float Time = 0.0f;
        int Count = 10;
        int Cycles = 1;        // 0: every interval for the whole duration
        float Interval = 0.01f;
    };
    struct EmissionModule {
        bool Enabled = true;
        MinMaxCurve RateOverTime{10.0f}; // particles per second
        std::vector<Burst> Bursts;
    };
    struct ShapeModule {
        bool Enabled = true;
        ParticleSystemShapeType ShapeType = ParticleSystemShapeType::Cone;
        float Radius = 1.0f;
        float Angle = 25.0f; // cone half-angle, degrees
        Vector3 BoxSize{1.0f};
    };
    struct ColorOverLifetimeModule {
        bool Enabled = false;
        MinMaxGradient Color{Engine::Gradient()};
    };
    struct SizeOverLifetimeModule {
        bool Enabled = false;
        float Start = 1.0f; // multipliers of the start size at birth and at death
        float End = 0.0f;
    };
    struct Particle {
        Vector3 Position{0.0f}; // in the simulation space
        Vector3 Velocity{0.0f};
        float Age = 0.0f;
        float Lifetime = 1.0f;
        float Size = 1.0f;
        float Rotation = 0.0f;
        Engine::Color StartColor = Engine::Color::White();
        float ColorPick = 0.0f;
    };

    MainModule Main;
    EmissionModule Emission;
    ShapeModule Shape;
    ColorOverLifetimeModule ColorOverLifetime;
    SizeOverLifetimeModule SizeOverLifetime;
    std::shared_ptr<Texture2D> Texture; // null: a soft round dot
    BlendMode Blend = BlendMode::Transparent;
    uint32_t RandomSeed = 0;            // 0: a seed of its own, different per system
    // Called once each time the system has stopped and its last particle died (not copied to clones).
    std::function<void(ParticleSystem&)> Stopped;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    // Starts (or resumes) emitting; a stopped system starts from its beginning.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle (the state stays).
    void Clear(bool withChildren = true);
    // Emits particles at once, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }
    bool IsEmitting() const;
    // Emitting or still holding particles.
    bool IsAlive() const { return IsEmitting() || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle of Duration.
    float PlaybackTime() const { return _time; }

    // Steps the simulation (the render system calls it every frame with the frame's delta).
    void Simulate(float deltaTime);

    void OnEnable() override;
    void Advance(float deltaTime, float unscaledDeltaTime) override;
    void Collect(RenderFrame& frame) override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEachTarget(bool withChildren, F&& f);
    void EmitOne();
    float Random01();
    void Finish();

    State _state = State::Stopped;
    std::vector<Particle> _particles;
    float _time = 0.0f;       // seconds into the current cycle
    float _delayLeft = 0.0f;
    float _emitDebt = 0.0f;   // fractional particles owed by the rate
    bool _cycleDone = false;  // a one-shot system reached its duration
    std::vector<int> _burstsFired;
    bool _awaitingStop = false; // emission ended: report stopped when the particles are gone
    bool _playOnAwakePending = false;
    uint64_t _random = 0;
};

} // namespace Engine
