#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/ik/IKSolverSettings.h"

#include <vector>

namespace Corvane::IK {

using TransformHandle = Engine::Handle<Engine::Transform>;

// Bends a chain of bones (FABRIK, worked in the space of a root transform) so that its last bone
// reaches TargetPosition, with the bend plane turned toward PolePosition. The pose of the bones
// when the chain is built is its rest pose for life. Only bone rotations are written; positions
// follow from the hierarchy. Every set of the target or pole solves at once.
class IKChain {
public:
    enum class ResolveMode { Default = 0, Pole = 1, Constraint = 2 };

    static constexpr int MinChainLength = 2;
    static constexpr int MaxChainLenght = 10;

    // The settings block must outlive the chain (the owning rig holds both).
    IKChain(const IKSolverSettings& settings, Engine::Transform* rootTransform, Engine::Transform* firstBone,
            Engine::Transform* lastBone, bool reversePole = false);

    // The owning rig holds this chain's target fixed in the world while other body parts move.
    bool ConstraintEnabled = false;
    // In the root transform's local space.
    Engine::Vector3 TargetPosition{0.0f};
    Engine::Vector3 PolePosition{0.0f};

    // From the root-most bone to the last bone.
    const std::vector<TransformHandle>& Bones() const { return _bones; }
    Engine::Transform* MiddleBone() const { return _middleBone.Get(); }
    Engine::Transform* RootTransform() const { return _rootTransform.Get(); }
    bool IsValid() const;

    void SetTargetPosition(const Engine::Vector3& value);
    void SetPolePosition(const Engine::Vector3& value);
    // The target where the last bone is now.
    void ResetTargetPosition();
    // The pole out from the middle bone, in the plane the chain bends in now.
    void ResetPolePosition();
    void ResetPivots();

    // Keep the target's world position and the last bone's world rotation, then re-solve toward
    // them after the rest of the body moved.
    void CacheConstraintTargetPosition();
    void ApplyConstraintTargetPosition();
    // Keep the target in the last bone's local space and map it back later.
    void CacheTargetPosition();
    void RestoreTargetPosition();

    // A world position in root space: the root's rotation undone, its scale not.
    Engine::Vector3 GetPositionRootSpace(const Engine::Vector3& position) const;

private:
    void ResolveIK(ResolveMode mode);
    Engine::Quaternion GetRotationRootSpace(const Engine::Quaternion& rotation) const;
    void SetRotationRootSpace(Engine::Transform& bone, const Engine::Quaternion& rotation) const;
    void SetPositionRootSpace(Engine::Transform& bone, const Engine::Vector3& position) const;

    int _chainLength = 0;
    const IKSolverSettings* _settings;
    TransformHandle _rootTransform;
    TransformHandle _firstBone;
    TransformHandle _middleBone;
    TransformHandle _lastBone;
    bool _reversePole = false;
    std::vector<float> _bonesLength;
    float _completeLength = 0.0f;
    std::vector<TransformHandle> _bones;
    std::vector<Engine::Vector3> _startDirection;
    std::vector<Engine::Quaternion> _startRotationBone;
    Engine::Vector3 _cachedTargetPosition{0.0f};
    Engine::Quaternion _cachedLastBoneRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Corvane::IK
