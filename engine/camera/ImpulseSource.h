#pragma once

#include "engine/camera/ImpulseDefinition.h"
#include "engine/scene/Component.h"

namespace Engine {

// Shakes the camera: each GenerateImpulse starts an impulse that every brain adds to its final
// pose until its envelope ends. The definition is read when the impulse is generated, so it
// may be changed between impulses (a preset per event).
class ImpulseSource : public Behaviour<ImpulseSource> {
public:
    ImpulseDefinition Definition;
    // Shake strength per axis at force 1, in world units.
    Vector3 DefaultVelocity{0.3f, 1.0f, 0.0f};

    void GenerateImpulse(float force = 1.0f) { GenerateImpulseWithVelocity(DefaultVelocity * force); }
    void GenerateImpulseWithVelocity(const Vector3& velocity);
};

} // namespace Engine
