/*
 * Turns transforms a little each frame, scaling a speed in degrees per second by the frame time:
 * -30 over a 0.02 s frame gives -0.6 degrees.
 */
#include "game/ui/kit/Decorations.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Game {
namespace {

void Spin(Engine::Transform* transform, float degreesPerSecond) {
    if (transform) transform->Rotate(Engine::Vector3(0.0f, 0.0f, degreesPerSecond * Engine::Time::DeltaTime()));
}

} // namespace

void RaysComponent::Update() {
    Spin(_transformA.Get(), _speedA);
    Spin(_transformB.Get(), _speedB);
}

// The copied handles still name the original's layers until this points them at the clone's.
void RaysComponent::OnCloned(const Engine::CloneMap& map) {
    _transformA = map.Remap(_transformA);
    _transformB = map.Remap(_transformB);
}

void AutoRotationComponent::Update() { Spin(&GetTransform(), _rotationSpeed); }

} // namespace Game
