/*
 * Lays out and animates a beam whose parts sit along one local z axis. SetDistance stores the
 * beam's length and moves the right end; SetProgress then splits that stored length between the
 * two cones, so a new distance reshapes the cones only at the next SetProgress. Animate adds spin,
 * facing and pulse on top and leaves the cones' lengths alone. Parts are reached through handles,
 * and one that no longer resolves is skipped while the rest still update.
 */
#include "game/run/bigboss/AttackEffectView.h"

#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/shell/settings/gameplay/AttackEffectSettings.h"

#include <cmath>

namespace Game {

namespace {

void SetLocalZ(const Engine::Handle<Engine::Transform>& handle, float z) {
    Engine::Transform* transform = handle.Get();
    if (!transform) return;
    Engine::Vector3 position = transform->LocalPosition();
    position.z = z;
    transform->SetLocalPosition(position);
}

void SetScaleZ(const Engine::Handle<Engine::Transform>& handle, float z) {
    Engine::Transform* transform = handle.Get();
    if (!transform) return;
    Engine::Vector3 scale = transform->LocalScale();
    scale.z = z;
    transform->SetLocalScale(scale);
}

// Multiplying on the right turns the part about its own z axis, on top of the rotation it already
// has. The angle is per call, with no delta time applied.
void SpinZ(const Engine::Handle<Engine::Transform>& handle, float degrees) {
    Engine::Transform* transform = handle.Get();
    if (!transform) return;
    transform->SetLocalRotation(transform->LocalRotation() * Engine::Rotation::Euler(0.0f, 0.0f, degrees));
}

void LookAt(const Engine::Handle<Engine::Transform>& handle, const Engine::Vector3& target) {
    Engine::Transform* transform = handle.Get();
    if (!transform) return;
    const Engine::Vector3 direction = target - transform->Position();
    // A zero vector gives no direction to look along, so the part keeps its last rotation.
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f) return;
    transform->SetRotation(Engine::Rotation::LookRotation(direction));
}

void SetUniformScale(const Engine::Handle<Engine::Transform>& handle, float scale) {
    if (Engine::Transform* transform = handle.Get()) transform->SetLocalScale(Engine::Vector3(scale));
}

void Play(const Engine::Handle<Engine::ParticleSystem>& handle) {
    if (Engine::ParticleSystem* system = handle.Get()) system->Play(true);
}

} // namespace

void AttackEffectView::SetDistance(float distance) {
    _distance = distance;
    SetLocalZ(_rightSource, distance);
    SetLocalZ(_rightCone, distance);
}

void AttackEffectView::SetProgress(float progress) {
    _progress = progress;
    // With distance 20 and progress 0.25 the meeting point is 4.99, the left cone's z scale 0.5
    // and the right one's -1.5; at ConeSize 10 these are lengths of 5 and 15, which fill the 20.
    const float meeting = _distance * progress - CenterOffset;
    SetLocalZ(_glow, meeting);
    SetLocalZ(_twirl, meeting);
    SetLocalZ(_particles, meeting);
    SetScaleZ(_leftCone, progress * _distance / ConeSize);
    // The negative scale mirrors the right cone, so it reaches back from the far end towards the
    // left one.
    SetScaleZ(_rightCone, (1.0f - progress) * _distance / -ConeSize);
}

void AttackEffectView::Animate(const AttackEffectSettings& settings, const Engine::Vector3& cameraPosition) {
    SpinZ(_leftConeInner, settings.InnerRotationSpeed);
    SpinZ(_rightConeInner, settings.InnerRotationSpeed);
    SpinZ(_leftConeOuter, settings.OuterRotationSpeed);
    SpinZ(_rightConeOuter, settings.OuterRotationSpeed);
    SpinZ(_glow, settings.GlowRotationSpeed);
    SpinZ(_twirl, settings.TwirlRotationSpeed);
    LookAt(_leftSource, cameraPosition);
    LookAt(_rightSource, cameraPosition);
    // The pulse swings by the amplitude around the base scale: 1 and 0.2 give 0.8 to 1.2. It is
    // computed from game time, not accumulated, so both sources stay in step.
    const float pulse =
        settings.SourcePulseScale + settings.SourcePulseAmplitude * std::sin(Engine::Time::GameTime() * settings.SourcePulseSpeed);
    SetUniformScale(_leftSourceInner, pulse);
    SetUniformScale(_rightSourceInner, pulse);
}

void AttackEffectView::SetScale(float scale) {
    Engine::Transform* container = _container.Get();
    if (!container) return;
    // The z scale is kept, so this changes the beam's thickness and not its length.
    const Engine::Vector3 current = container->LocalScale();
    container->SetLocalScale({scale, scale, current.z});
}

void AttackEffectView::PlayLeftExplosion() { Play(_leftExplosion); }

void AttackEffectView::PlayRightExplosion() { Play(_rightExplosion); }

void AttackEffectView::Show() { GetGameObject().SetActive(true); }

void AttackEffectView::Hide() { GetGameObject().SetActive(false); }

bool AttackEffectView::IsShown() const { return GetGameObject().ActiveSelf(); }

// The copied handles still name the original's parts, so each is remapped to its counterpart in
// the clone. A new handle member must be added here too, or the clone would drive the original's
// part.
void AttackEffectView::OnCloned(const Engine::CloneMap& map) {
    for (Engine::Handle<Engine::Transform>* part :
         {&_container, &_leftSource, &_leftSourceInner, &_leftCone, &_leftConeInner, &_leftConeOuter, &_rightSource,
          &_rightSourceInner, &_rightCone, &_rightConeInner, &_rightConeOuter, &_glow, &_twirl, &_particles}) {
        *part = map.Remap(*part);
    }
    _leftExplosion = map.Remap(_leftExplosion);
    _rightExplosion = map.Remap(_rightExplosion);
}

} // namespace Game
