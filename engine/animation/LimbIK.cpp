/*
 * Turns a limb's two bones so its end moves to a target by a weighted amount, then blends the
 * end's rotation. Each Solve first puts back the pose it last changed if the bones still hold its
 * result, saves the current pose, and records what it wrote. Those two records link one call to
 * the next.
 */
#include "engine/animation/LimbIK.h"

#include "engine/animation/TwoBoneIK.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {

// A copy keeps the references and weights; the clone's bones are its own to solve.
LimbIK::LimbIK(const LimbIK& other)
    : Behaviour<LimbIK>(other), Upper(other.Upper), Lower(other.Lower), End(other.End), Target(other.Target),
      Pole(other.Pole), PositionWeight(other.PositionWeight), RotationWeight(other.RotationWeight) {}

void LimbIK::Solve() {
    Transform* upper = Upper.Get();
    Transform* lower = Lower.Get();
    Transform* end = End.Get();
    Transform* target = Target.Get();
    if (!upper || !lower || !end) {
        _hasWritten = false;
        return;
    }
    // Nobody posed the bones since our last solve: start again from the pose we found then.
    if (_hasWritten && upper->LocalRotation() == _written.Upper && lower->LocalRotation() == _written.Lower &&
        end->LocalRotation() == _written.End) {
        upper->SetLocalRotation(_before.Upper);
        lower->SetLocalRotation(_before.Lower);
        end->SetLocalRotation(_before.End);
    }
    // Cleared until the bones are written, so a call that returns early leaves the next one
    // nothing to undo.
    _before = {upper->LocalRotation(), lower->LocalRotation(), end->LocalRotation()};
    _hasWritten = false;

    float positionWeight = std::clamp(PositionWeight, 0.0f, 1.0f);
    float rotationWeight = std::clamp(RotationWeight, 0.0f, 1.0f);
    if (!target || (positionWeight <= 0.0f && rotationWeight <= 0.0f)) return;

    if (positionWeight > 0.0f) {
        Vector3 root = upper->Position(), middle = lower->Position(), tip = end->Position();
        // With tip at x = 0, target at x = 4 and weight 0.25, the goal is x = 1.
        Vector3 goal = tip + (target->Position() - tip) * positionWeight;
        Transform* pole = Pole.Get();
        auto result = TwoBoneIK::Solve(root, middle, tip, goal, pole ? pole->Position() : middle);
        upper->SetRotation(Rotation::Normalize(result.UpperDelta * upper->Rotation()));
        // The upper bone is set first: where the lower is its child, the rotation read here
        // already includes the upper turn, as LowerDelta expects.
        lower->SetRotation(Rotation::Normalize(result.LowerDelta * lower->Rotation()));
    }
    if (rotationWeight > 0.0f) end->SetRotation(Rotation::Slerp(end->Rotation(), target->Rotation(), rotationWeight));

    // Read back from the transforms, since the next call compares these values exactly.
    _written = {upper->LocalRotation(), lower->LocalRotation(), end->LocalRotation()};
    _hasWritten = true;
}

void LimbIK::OnCloned(const CloneMap& map) {
    Upper = map.Remap(Upper);
    Lower = map.Remap(Lower);
    End = map.Remap(End);
    Target = map.Remap(Target);
    Pole = map.Remap(Pole);
}

} // namespace Engine
