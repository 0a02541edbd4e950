#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// Analytic two-bone solver for a limb (shoulder, elbow, hand). Works on world positions and
// returns the world rotations to apply in front of the two bones' current rotations.
struct TwoBoneIK {
    struct Result {
        Quaternion UpperDelta; // turns the upper bone (about the root joint)
        Quaternion LowerDelta; // then turns the lower bone (about the middle joint)
        Vector3 Middle;        // where the middle joint ends up
        Vector3 End;           // where the end ends up (the target when it is in reach)
    };

    // root, middle, end: the joints as they are. target: where the end should go; a target out
    // of reach stretches the limb straight towards it, one too close folds it as far as the
    // bones allow. bendHint: a point the middle joint should bend towards (the pole); when it
    // lies on the line to the target, the limb keeps bending the way it bends now.
    static Result Solve(const Vector3& root, const Vector3& middle, const Vector3& end, const Vector3& target,
                        const Vector3& bendHint);
};

} // namespace Engine
