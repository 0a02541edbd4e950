#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

class AttackEffectSettings;

// The beam of the big boss's tap duel, laid along its local z from the companion (the left end,
// z 0) to the boss (the right end, z = distance). The progress is where the two powers meet:
// the left cone grows with it, the right cone shrinks, and the glow rides on the meeting point.
class AttackEffectView : public Engine::Behaviour<AttackEffectView> {
public:
    static constexpr float ConeSize = 10.0f;
    static constexpr float CenterOffset = 0.01f;

    Engine::Handle<Engine::Transform> _container;
    Engine::Handle<Engine::Transform> _leftSource;
    Engine::Handle<Engine::Transform> _leftSourceInner;
    Engine::Handle<Engine::Transform> _leftCone;
    Engine::Handle<Engine::Transform> _leftConeInner;
    Engine::Handle<Engine::Transform> _leftConeOuter;
    Engine::Handle<Engine::Transform> _rightSource;
    Engine::Handle<Engine::Transform> _rightSourceInner;
    Engine::Handle<Engine::Transform> _rightCone;
    Engine::Handle<Engine::Transform> _rightConeInner;
    Engine::Handle<Engine::Transform> _rightConeOuter;
    Engine::Handle<Engine::Transform> _glow;
    Engine::Handle<Engine::Transform> _twirl;
    Engine::Handle<Engine::Transform> _particles;
    Engine::Handle<Engine::ParticleSystem> _leftExplosion;
    Engine::Handle<Engine::ParticleSystem> _rightExplosion;

    AttackEffectView() = default;
    AttackEffectView(const AttackEffectView&) = default;

    float Distance() const { return _distance; }
    float Progress() const { return _progress; }

    // The right source and cone at local z = distance.
    void SetDistance(float distance);
    // Glow, twirl and particles at the meeting point; the cones' lengths meet there.
    void SetProgress(float progress);
    // Spins the cones, the glow and the twirl, turns the sources to the camera and pulses them.
    void Animate(const AttackEffectSettings& settings, const Engine::Vector3& cameraPosition);
    // The container's x and y scale.
    void SetScale(float scale);
    void PlayLeftExplosion();
    void PlayRightExplosion();
    void Show();
    void Hide();
    bool IsShown() const;

    void OnCloned(const Engine::CloneMap& map) override;

private:
    float _distance = 0.0f;
    float _progress = 0.0f;
};

} // namespace Game
