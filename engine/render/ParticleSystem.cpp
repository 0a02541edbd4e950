/*
 * Moves particles on the CPU and turns the live ones into billboards. Advance settles a pending
 * play-on-awake and passes one of its two deltas to Simulate, which ages the existing particles,
 * emits new ones through EmitOne, and calls Finish once emission has ended and the last particle
 * is gone. Play, Stop and Pause mainly set state that the next Simulate acts on, while Collect
 * only reads the particles. Random values come from one stream per system, so adding or removing a
 * draw in EmitOne changes what a given seed produces.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

namespace Engine {

namespace {
// Shared by the systems that have no RandomSeed; atomic, so that two systems seeding at the same
// time still get different values.
std::atomic<uint32_t> nextSeed{0x9E3779B9u};
constexpr float Gravity = 9.81f;
} // namespace

ParticleSystem::ParticleSystem() = default;

// Copies settings only: a clone starts stopped, without particles and with an unseeded random
// stream. A new setting must be added to this list, or clones get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), Main(other.Main), Emission(other.Emission), Shape(other.Shape),
      ColorOverLifetime(other.ColorOverLifetime), SizeOverLifetime(other.SizeOverLifetime), Texture(other.Texture),
      Blend(other.Blend), RandomSeed(other.RandomSeed) {} // callbacks are not cloned: they belong to their owner

float ParticleSystem::Random01() {
    if (_random == 0) {
        // Zero means not seeded yet, so RandomSeed is read at the first draw and later changes to
        // it have no effect. The final | 1 keeps the state non-zero even for a zero seed.
        uint32_t seed = RandomSeed != 0 ? RandomSeed : nextSeed.fetch_add(0x6D2B79F5u);
        _random = (static_cast<uint64_t>(seed) << 1) | 1u;
    }
    // SplitMix-style step: fast, and good enough for sprays of sparks.
    _random += 0x9E3779B97F4A7C15ull;
    uint64_t z = _random;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never returned.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// This system, or it and every system below it (inactive ones too), in hierarchy order. Walked
// in place, without a list: the calls below change no hierarchy and call no game code.
template <class F>
void ParticleSystem::ForEachTarget(bool withChildren, F&& f) {
    if (!withChildren) f(*this);
    else GetGameObject().ForEachComponentInChildren<ParticleSystem>(true, f);
}

// The state alone is not enough: a one-shot system stays Playing after its duration until its last
// particle has died. The start delay counts as emitting.
bool ParticleSystem::IsEmitting() const { return _state == State::Playing && !_cycleDone; }

void ParticleSystem::Play(bool withChildren) {
    ForEachTarget(withChildren, [](ParticleSystem& target) {
        ParticleSystem* ps = &target;
        // An explicit Play uses up the pending automatic one; otherwise a Pause before the next
        // Advance would be undone by it.
        ps->_playOnAwakePending = false;
        // A paused system skips this reset and goes on from where it was. Particles still alive
        // from an earlier run are kept.
        if (ps->_state == State::Stopped || ps->_cycleDone) {
            ps->_time = 0.0f;
            ps->_delayLeft = ps->Main.StartDelay;
            ps->_emitDebt = 0.0f;
            ps->_cycleDone = false;
            ps->_burstsFired.assign(ps->Emission.Bursts.size(), 0);
        }
        ps->_state = State::Playing;
        // Restarting while old particles run out cancels the stop report they were going to
        // trigger.
        ps->_awaitingStop = false;
        RenderSystem::NotifyEffect("Play", ps->GetGameObject().Name());
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachTarget(withChildren, [behavior](ParticleSystem& target) {
        ParticleSystem* ps = &target;
        // Stopping an idle system must not trigger another report. The report itself comes from a
        // later Simulate, even when the particles are cleared here.
        bool wasRunning = ps->_state != State::Stopped || !ps->_particles.empty();
        ps->_state = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->_particles.clear();
        if (wasRunning) ps->_awaitingStop = true;
        RenderSystem::NotifyEffect("Stop", ps->GetGameObject().Name(),
                                   behavior == ParticleSystemStopBehavior::StopEmittingAndClear ? "clear" : "");
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachTarget(withChildren, [](ParticleSystem& ps) { ps._state = State::Paused; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachTarget(withChildren, [](ParticleSystem& ps) {
        ps._particles.clear();
        RenderSystem::NotifyEffect("Clear", ps.GetGameObject().Name());
    });
}

// The new particles age in Simulate even while the system is stopped. The effect call carries the
// requested count, which MaxParticles may have cut short.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    RenderSystem::NotifyEffect("Emit", GetGameObject().Name(), std::string_view(digits, static_cast<size_t>(end - digits)));
}

void ParticleSystem::EmitOne() {
    // A full system drops the particle before any random draw. A negative maximum counts as zero.
    if (static_cast<int>(_particles.size()) >= std::max(Main.MaxParticles, 0)) return;
    Particle p;
    // Without a shape, particles start at the origin and fly along +z.
    Vector3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
    if (Shape.Enabled) {
        auto randomUnit = [&] {
            // A uniform z with a uniform angle spreads directions evenly over the sphere: z = 0.6
            // gives a circle of radius 0.8.
            float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * Mathf::Pi;
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            return Vector3(r * std::cos(a), r * std::sin(a), z);
        };
        switch (Shape.ShapeType) {
        case ParticleSystemShapeType::Point: direction = randomUnit(); break;
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            direction = randomUnit();
            if (Shape.ShapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::fabs(direction.z);
            // The cube root fills the volume evenly. Half the radius encloses an eighth of the
            // volume, and a draw of 0.125 gives exactly 0.5; without the root, particles would
            // crowd the centre.
            position = direction * (Shape.Radius * std::cbrt(Random01()));
            break;
        }
        case ParticleSystemShapeType::Cone: {
            // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at
            // half the radius.
            float a = Random01() * 2.0f * Mathf::Pi, r = std::sqrt(Random01());
            Vector2 disc(std::cos(a) * r, std::sin(a) * r);
            position = Vector3(disc * Shape.Radius, 0.0f);
            // Particles lean outward in proportion to their distance from the axis. At Angle 45
            // the spread is 1, so one on the rim leaves at 45 degrees and one in the centre goes
            // straight. The clamp keeps the tangent finite.
            float spread = std::tan(std::clamp(Shape.Angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            direction = glm::normalize(Vector3(disc * spread, 1.0f));
            break;
        }
        case ParticleSystemShapeType::Box:
            position = (Vector3(Random01(), Random01(), Random01()) - 0.5f) * Shape.BoxSize;
            break;
        case ParticleSystemShapeType::Circle: {
            float a = Random01() * 2.0f * Mathf::Pi;
            direction = Vector3(std::cos(a), std::sin(a), 0.0f);
            position = direction * (Shape.Radius * std::sqrt(Random01()));
            break;
        }
        }
    }
    p.Velocity = direction * Main.StartSpeed.Evaluate(Random01());
    p.Position = position;
    // World particles are converted once, at birth, so later moves of the object do not carry them
    // along. Velocity takes only the rotation, which keeps the object's scale out of the speed.
    if (Main.SimulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.Position = t.TransformPoint(position);
        p.Velocity = t.Rotation() * p.Velocity;
    }
    // The lower limit keeps Collect from dividing the age by zero.
    p.Lifetime = std::max(Main.StartLifetime.Evaluate(Random01()), 1e-3f);
    p.Size = Main.StartSize.Evaluate(Random01());
    p.Rotation = Main.StartRotation.Evaluate(Random01());
    p.StartColor = Main.StartColor.Evaluate(Random01(), Random01());
    // Drawn once and stored, so a particle keeps the same blend between the two colours for life
    // instead of flickering.
    p.ColorPick = Random01();
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
    // A zero delta also holds back Finish, so a system on scaled time reports nothing while time
    // stands still.
    if (_state == State::Paused || deltaTime <= 0.0f) return;
    float dt = deltaTime * Main.SimulationSpeed;

    // Existing particles first, so new ones start at age 0.
    Vector3 gravity(0.0f, -Gravity * Main.GravityModifier, 0.0f);
    // Local velocities are turned by the object when drawn, so gravity is turned the opposite way
    // first and particles still fall straight down in the world.
    if (Main.SimulationSpace == ParticleSystemSimulationSpace::Local && Main.GravityModifier != 0.0f)
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    for (auto& p : _particles) {
        p.Age += dt;
        // Velocity is updated before position, so gravity already counts in the same step: from
        // rest, 0.1 s gives -0.981 and moves the particle by -0.0981.
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
    }
    // Removing the dead before emitting frees their places under MaxParticles for this step.
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (IsEmitting()) {
        float step = dt;
        if (_delayLeft > 0.0f) {
            // Only the rest of the step emits: a delay of 0.3 in a step of 0.5 leaves 0.2.
            float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
        }
        while (step > 0.0f && !_cycleDone) {
            float duration = std::max(Main.Duration, 1e-3f);
            // A step that crosses the end of the cycle is split there. With Duration 5, _time 4.9
            // and a step of 0.3, a looping system runs 0.1 to the end and 0.2 in the next cycle.
            float slice = std::min(step, duration - _time);
            float to = _time + slice;
            if (Emission.Enabled) {
                // The fraction is carried over, so low rates work at high frame rates: 10 per
                // second at 0.016 s adds 0.16 a step, and the seventh step reaches 1.12, emits one
                // and keeps 0.12.
                _emitDebt += Emission.RateOverTime.Evaluate(Random01()) * slice;
                int n = static_cast<int>(_emitDebt);
                _emitDebt -= static_cast<float>(n);
                for (int i = 0; i < n; ++i) EmitOne();
                // Bursts can be edited while playing; the counters must match its length before
                // they are indexed.
                if (_burstsFired.size() != Emission.Bursts.size()) _burstsFired.assign(Emission.Bursts.size(), 0);
                for (size_t b = 0; b < Emission.Bursts.size(); ++b) {
                    const auto& burst = Emission.Bursts[b];
                    // The large number stands for no limit; the duration check below ends the
                    // loop, because the interval is at least 1e-3.
                    int cycles = burst.Cycles <= 0 ? 1 << 20 : burst.Cycles;
                    float interval = std::max(burst.Interval, 1e-3f);
                    // Firings due before the end of this slice (those at its very end wait for the next).
                    while (_burstsFired[b] < cycles) {
                        // With Time 0, Interval 0.5 and three cycles, a slice ending at 0.6 fires
                        // at 0 and 0.5 and leaves 1.0 for later.
                        float at = burst.Time + interval * static_cast<float>(_burstsFired[b]);
                        if (at >= duration || at >= to) break;
                        for (int i = 0; i < burst.Count; ++i) EmitOne();
                        ++_burstsFired[b];
                    }
                }
            }
            _time = to;
            step -= slice;
            // The tolerance absorbs rounding in the summed slices, which could otherwise stop just
            // short of the end.
            if (_time >= duration - 1e-6f) {
                if (Main.Looping) {
                    _time = 0.0f;
                    _burstsFired.assign(Emission.Bursts.size(), 0);
                } else {
                    _cycleDone = true;
                    _awaitingStop = true;
                }
            }
        }
    }
    // Outside the emitting branch, because a system halted by Stop must get here too.
    if (_awaitingStop && !IsEmitting() && _particles.empty()) Finish();
}

void ParticleSystem::Finish() {
    // The fields are reset before the callback, so a Play made inside it is not overwritten. The
    // callback runs whatever StopAction says, and the action follows it.
    _awaitingStop = false;
    _state = State::Stopped;
    _cycleDone = false;
    if (Stopped) Stopped(*this);
    switch (Main.StopAction) {
    case ParticleSystemStopAction::Disable: GetGameObject().SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Object::Destroy(&GetGameObject()); break;
    default: break;
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Only marks the start; PlayOnAwake and the other settings are read at the next Advance, so
    // values set after enabling still count.
    _playOnAwakePending = true;
}

void ParticleSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    if (_playOnAwakePending) {
        _playOnAwakePending = false;
        // Children are left out: each one has its own pending flag and PlayOnAwake setting.
        if (Main.PlayOnAwake && !IsPlaying()) Play(false);
    }
    Simulate(Main.UseUnscaledTime ? unscaledDeltaTime : deltaTime);
}

void ParticleSystem::Collect(RenderFrame& frame) {
    if (_particles.empty()) return;
    ParticleDrawItem& item = frame.AddParticles();
    item.ObjectName = GetGameObject().Name();
    item.Texture = Texture;
    item.Blend = Blend;
    const Transform& t = GetTransform();
    Vector3 scale = t.LossyScale();
    // A billboard has one size, so the largest axis counts, and mirroring is ignored: a scale of
    // (1, -3, 2) gives 3.
    float sizeScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    bool local = Main.SimulationSpace == ParticleSystemSimulationSpace::Local;
    Matrix4x4 world = local ? t.LocalToWorldMatrix() : Matrix4x4(1.0f);
    item.Particles.reserve(_particles.size());
    for (auto& p : _particles) {
        float life = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
        Billboard b;
        b.Position = local ? Vector3(world * Vector4(p.Position, 1.0f)) : p.Position;
        float size = p.Size * sizeScale;
        // The factor runs linearly over life: from 1 to 0, a quarter of the way through gives
        // 0.75.
        if (SizeOverLifetime.Enabled) size *= SizeOverLifetime.Start + (SizeOverLifetime.End - SizeOverLifetime.Start) * life;
        b.Size = size;
        b.Rotation = p.Rotation;
        b.Tint = ColorOverLifetime.Enabled ? p.StartColor * ColorOverLifetime.Color.Evaluate(life, p.ColorPick) : p.StartColor;
        item.Particles.push_back(b);
    }
}

} // namespace Engine
