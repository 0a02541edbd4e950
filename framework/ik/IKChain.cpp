/*
 * Poses a chain of bones so that its end reaches a target while the inner bones bend toward a
 * pole. The constructor collects the bones and records their rest lengths, directions and
 * rotations. Setting the target or the pole runs ResolveIK, which works on copied positions in
 * root space and writes back rotations only, then reads the pole, and usually the target, from the
 * new pose. The two cache and restore pairs share one stored position, in world space for the
 * constraint pair and in the last bone's space for the other, so they must not be interleaved.
 */
#include "framework/ik/IKChain.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <algorithm>

namespace Corvane::IK {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
namespace VM = Engine::VectorMath;

namespace {

// The point of the plane through origin with the given normal that is nearest to point.
Vector3 ClosestPointOnPlane(const Vector3& origin, const Vector3& normal, const Vector3& point) {
    Vector3 n = VM::Normalized(normal);
    // The dot product is the signed distance from the plane, so this removes the part of the point
    // that lies along the normal.
    return point - n * glm::dot(n, point - origin);
}

} // namespace

IKChain::IKChain(const IKSolverSettings& settings, Transform* rootTransform, Transform* firstBone, Transform* lastBone,
                 bool reversePole)
    : _settings(&settings), _rootTransform(rootTransform), _firstBone(firstBone), _lastBone(lastBone),
      _reversePole(reversePole) {
    // With one of the three transforms null the chain stays without bones, and ResolveIK returns
    // at once.
    if (!IsValid()) return;

    // Walk up from the last bone until the first bone; a first bone that is not an ancestor ends
    // the walk at the top of the hierarchy.
    Transform* current = lastBone;
    // Takes at most MaxChainLenght bones, plus the first bone when it is met as a parent.
    for (int i = 0; i < MaxChainLenght && current; ++i) {
        _bones.emplace_back(current);
        Transform* parent = current->Parent();
        if (parent == firstBone) {
            _bones.emplace_back(parent);
            break;
        }
        current = parent;
    }
    // Collected from the end upward; all later indexing expects the start of the chain at 0.
    std::reverse(_bones.begin(), _bones.end());

    const int count = static_cast<int>(_bones.size());
    _chainLength = count - 1;
    // The lower middle for an even count: index 2 of 5 bones, index 1 of 4.
    _middleBone = _bones[(count - 1) / 2];

    // Must come before the loop below, which measures the last bone's direction to the target.
    ResetTargetPosition();
    ResetPolePosition();

    _bonesLength.assign(_chainLength, 0.0f);
    _startDirection.assign(count, Vector3(0.0f));
    _startRotationBone.assign(count, Engine::IdentityRotation());
    const Quaternion rootRotation = rootTransform->Rotation();
    for (int i = count - 1; i >= 0; --i) {
        Transform& bone = *_bones[i];
        // Inverting this product later gives the bone's rest rotation in root space.
        _startRotationBone[i] = Engine::Rotation::Inverse(bone.Rotation()) * rootRotation;
        if (i == count - 1) {
            _startDirection[i] = TargetPosition - GetPositionRootSpace(bone.Position());
        } else {
            _startDirection[i] = GetPositionRootSpace(_bones[i + 1]->Position()) - GetPositionRootSpace(bone.Position());
            _bonesLength[i] = VM::Magnitude(_startDirection[i]);
            _completeLength += _bonesLength[i];
        }
    }
}

bool IKChain::IsValid() const { return _rootTransform && _firstBone && _lastBone; }

// An unreachable target does not stay stored: after the solve TargetPosition is moved to where the
// last bone ended up.
void IKChain::SetTargetPosition(const Vector3& value) {
    TargetPosition = value;
    ResolveIK(ResolveMode::Default);
}

void IKChain::SetPolePosition(const Vector3& value) {
    PolePosition = value;
    ResolveIK(ResolveMode::Pole);
}

void IKChain::ResetTargetPosition() {
    if (!IsValid()) return;
    TargetPosition = _rootTransform->InverseTransformPoint(_lastBone->Position());
}

// Puts the pole beyond the middle bone on the side of the bend, as far from it as the first bone
// is. With bones at (0,0,0), (3,4,0) and (6,0,0), the nearest point of the line is (3,0,0), the
// length is 5 and the pole is (3,9,0).
void IKChain::ResetPolePosition() {
    if (!IsValid() || !_middleBone) return;
    const Vector3 a = _firstBone->Position();
    const Vector3 m = _middleBone->Position();
    const Vector3 c = _lastBone->Position();

    const Vector3 direction = VM::Normalized(c - a);
    const Vector3 onLine = a + VM::Project(m - a, direction);
    const Vector3 bendNormal = VM::Normalized(m - onLine);
    const float length = VM::Distance(a, m);

    Vector3 pole;
    if (VM::SqrMagnitude(bendNormal) < 1e-10f) {
        // A straight chain has no bend plane: take an axis of the middle bone.
        pole = _middleBone->TransformPoint(length * (_reversePole ? Engine::Vectors::Forward : Engine::Vectors::Back));
    } else {
        pole = m + length * bendNormal;
    }
    PolePosition = _rootTransform->InverseTransformPoint(pole);
}

void IKChain::ResetPivots() {
    ResetTargetPosition();
    ResetPolePosition();
}

// Call before the hierarchy is moved; ApplyConstraintTargetPosition then brings the end back to
// this world position and rotation.
void IKChain::CacheConstraintTargetPosition() {
    if (!IsValid()) return;
    _cachedTargetPosition = _rootTransform->TransformPoint(TargetPosition);
    _cachedLastBoneRotation = _lastBone->Rotation();
}

void IKChain::ApplyConstraintTargetPosition() {
    if (!IsValid()) return;
    TargetPosition = _rootTransform->InverseTransformPoint(_cachedTargetPosition);
    ResolveIK(ResolveMode::Constraint);
    // Set after the solve, because turning the bones above also turns the last one.
    _lastBone->SetRotation(_cachedLastBoneRotation);
}

// Stores the target relative to the last bone, so RestoreTargetPosition makes it follow whatever
// that bone did in between.
void IKChain::CacheTargetPosition() {
    if (!IsValid()) return;
    _cachedTargetPosition = _lastBone->InverseTransformPoint(_rootTransform->TransformPoint(TargetPosition));
}

void IKChain::RestoreTargetPosition() {
    if (!IsValid()) return;
    TargetPosition = _rootTransform->InverseTransformPoint(_lastBone->TransformPoint(_cachedTargetPosition));
}

// Undoes only the root's position and rotation, so distances keep their world length.
Vector3 IKChain::GetPositionRootSpace(const Vector3& position) const {
    const Transform& root = *_rootTransform;
    return Engine::Rotation::Inverse(root.Rotation()) * (position - root.Position());
}

Quaternion IKChain::GetRotationRootSpace(const Quaternion& rotation) const {
    return Engine::Rotation::Inverse(_rootTransform->Rotation()) * rotation;
}

void IKChain::SetRotationRootSpace(Transform& bone, const Quaternion& rotation) const {
    bone.SetRotation(_rootTransform->Rotation() * rotation);
}

void IKChain::SetPositionRootSpace(Transform& bone, const Vector3& position) const {
    bone.SetPosition(_rootTransform->Rotation() * position + _rootTransform->Position());
}

void IKChain::ResolveIK(ResolveMode mode) {
    if (!IsValid() || _bones.size() < 2) return;
    // Checked for the whole chain first, so a lost bone leaves the pose untouched instead of half
    // solved.
    for (const TransformHandle& bone : _bones)
        if (!bone) return;

    const int n = static_cast<int>(_bones.size());
    std::vector<Vector3> positions(n);
    for (int i = 0; i < n; ++i) positions[i] = GetPositionRootSpace(_bones[i]->Position());
    const Vector3 target = TargetPosition;

    if (VM::SqrMagnitude(target - positions[0]) >= _completeLength * _completeLength) {
        // Out of reach: lay the chain straight toward the target.
        const Vector3 direction = VM::Normalized(target - positions[0]);
        // With lengths 2 and 3 and a target 10 away, the bones land at distances 2 and 5.
        for (int i = 0; i < n - 1; ++i) positions[i + 1] = positions[i] + direction * _bonesLength[i];
    } else {
        // At 0 the solve starts from the current pose, at 1 from the rest shape; values between
        // blend the two.
        const float snapBack = Engine::Mathf::Clamp01(_settings->SnapBackStrength);
        for (int i = 0; i < n - 1; ++i)
            positions[i + 1] = VM::LerpUnclamped(positions[i + 1], positions[i] + _startDirection[i], snapBack);

        const float delta = _settings->Delta;
        for (int iteration = 0; iteration < _settings->Iterations; ++iteration) {
            // Each round pins the end to the target and restores the lengths backward, then
            // restores them forward from the fixed first bone. The forward pass moves the end off
            // the target again, and that gap decides whether to stop.
            positions[n - 1] = target;
            for (int i = n - 2; i > 0; --i)
                positions[i] = positions[i + 1] + VM::Normalized(positions[i] - positions[i + 1]) * _bonesLength[i];
            for (int i = 1; i < n; ++i)
                positions[i] = positions[i - 1] + VM::Normalized(positions[i] - positions[i - 1]) * _bonesLength[i - 1];
            if (VM::SqrMagnitude(positions[n - 1] - target) < delta * delta) break;
        }
    }

    // Two bones have no inner bone to turn. The turn axis runs through both neighbours, so the
    // bone lengths are kept.
    if (n >= 3) {
        // Turn each inner bone about the line through its neighbours into the pole's side.
        for (int i = 1; i < n - 1; ++i) {
            const Vector3 origin = positions[i - 1];
            const Vector3 normal = positions[i + 1] - positions[i - 1];
            const Vector3 projectedPole = ClosestPointOnPlane(origin, normal, PolePosition);
            const Vector3 projectedBone = ClosestPointOnPlane(origin, normal, positions[i]);
            const float angle = VM::SignedAngle(projectedBone - origin, projectedPole - origin, normal);
            positions[i] = origin + Engine::Rotation::AngleAxis(angle, normal) * (positions[i] - origin);
        }
    }

    // Runs from the first bone down, since turning a parent would also turn children that were
    // already set. Each bone gets its rest rotation plus the turn from its rest direction to the
    // solved one.
    for (int i = 0; i < n - 1; ++i) {
        const Quaternion turn = Engine::Rotation::FromToRotation(_startDirection[i], positions[i + 1] - positions[i]);
        SetRotationRootSpace(*_bones[i], turn * Engine::Rotation::Inverse(_startRotationBone[i]));
    }

    ResetPolePosition();
    // A constraint keeps its target even when the chain fell short, so a later solve can still aim
    // at it.
    if (mode != ResolveMode::Constraint) ResetTargetPosition();
}

} // namespace Corvane::IK
