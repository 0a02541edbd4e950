#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {

class Transform;

// Holds a limb of a primitive rig (upper arm, forearm, hand) on a target, such as a gun's grip:
// a two-bone solve in late update, after the clips have posed the rig. PositionWeight blends the
// hand between its animated place (0) and the target (1); RotationWeight does the same for the
// hand's rotation. Where no clip poses the bones, the pose before the solve is put back first,
// so a partial weight does not creep towards the target frame after frame.
class LimbIK : public Behaviour<LimbIK> {
public:
    Handle<Transform> Upper;
    Handle<Transform> Lower;
    Handle<Transform> End;
    Handle<Transform> Target;
    // Optional: a point the middle joint (elbow) bends towards.
    Handle<Transform> Pole;
    float PositionWeight = 1.0f;
    float RotationWeight = 1.0f;

    LimbIK() = default;
    LimbIK(const LimbIK& other);

    // Solves now (late update does it every frame).
    void Solve();
    void LateUpdate() override { Solve(); }
    // A clone's limb and target are the copies inside the cloned subtree.
    void OnCloned(const CloneMap& map) override;

private:
    struct Written {
        Quaternion Upper, Lower, End;
    };
    bool _hasWritten = false;
    Written _before{};
    Written _written{};
};

} // namespace Engine
