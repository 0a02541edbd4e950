#include "engine/camera/ImpulseSource.h"

#include "engine/camera/CameraRig.h"

namespace Engine {

void ImpulseSource::GenerateImpulseWithVelocity(const Vector3& velocity) {
    CameraRig& rig = CameraRig::Current();
    Impulse impulse;
    impulse.Definition = Definition;
    impulse.Velocity = velocity;
    impulse.StartTime = CameraRig::Now(Definition.IgnoreTimeScale);
    // Without randomising, every impulse of a source shakes the same way.
    impulse.Phase = Definition.Randomize ? rig.NextPhases() : Vector3(0.0f, 1.7f, 3.1f);
    rig.AddImpulse(std::move(impulse));
}

} // namespace Engine
