#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "framework/components/posing/IKPivot.h"
#include "framework/components/posing/IKPoseData.h"
#include "framework/components/posing/IKSkeleton.h"
#include "framework/ik/IKChain.h"
#include "framework/ik/IKSolverSettings.h"

#include <memory>
#include <vector>

namespace Corvane::IK {

// Turns a humanoid skeleton into a posable rig for a posing tool: names the pivots, solves six
// chains (spine, head, two arms, two legs), keeps constrained hands and feet in place while the
// body moves, remembers a zero pose, and holds the selection, mirroring and display settings a
// tool's handles use. Usable after Initialize(), which takes the pose of that moment as the zero
// pose and as every chain's rest pose.
class IKCharacter : public Engine::Behaviour<IKCharacter> {
public:
    using BoneList = std::vector<TransformHandle>;

    IKCharacter() = default;
    explicit IKCharacter(IKSkeleton skeleton) : _skeleton(std::move(skeleton)) {}
    // A copy carries the settings, skeleton, zero pose and selection but no chains: it needs its
    // own Initialize().
    IKCharacter(const IKCharacter& other);

    // Authored data.
    const IKSkeleton& Skeleton() const { return _skeleton; }
    void SetSkeleton(IKSkeleton skeleton) { _skeleton = std::move(skeleton); }
    float TargetSize() const { return _targetSize; }
    float PoleSize() const { return _poleSize; }
    float RotatorSize() const { return _rotatorSize; }
    float BoneThickness() const { return _boneThickness; }
    const Engine::Color& BoneColor() const { return _boneColor; }
    const Engine::Color& PoleLineColor() const { return _poleLineColor; }
    const Engine::Color& PivotNormalColor() const { return _pivotNormalColor; }
    const Engine::Color& PivotSelectedColor() const { return _pivotSelectedColor; }
    void SetHandleSizes(float targetSize, float poleSize, float rotatorSize, float boneThickness);
    void SetHandleColors(const Engine::Color& bone, const Engine::Color& poleLine, const Engine::Color& pivotNormal,
                         const Engine::Color& pivotSelected);

    bool LockSelection() const { return _lockSelection; }
    bool EnableMirroring() const { return _enableMirroring; }

    // Solver settings, read by every chain at each solve.
    float Delta() const { return _settings.Delta; }
    int Iterations() const { return _settings.Iterations; }
    float SnapBackStrength() const { return _settings.SnapBackStrength; }
    void SetSolverSettings(const IKSolverSettings& settings) { _settings = settings; }

    const IKPoseData& ZeroPose() const { return _zeroPose; }
    // Null before Initialize().
    IKChain* SpineChain() const { return _spineChain.get(); }
    IKChain* HeadChain() const { return _headChain.get(); }
    IKChain* ArmLeftChain() const { return _armLeftChain.get(); }
    IKChain* ArmRightChain() const { return _armRightChain.get(); }
    IKChain* LegLeftChain() const { return _legLeftChain.get(); }
    IKChain* LegRightChain() const { return _legRightChain.get(); }

    std::vector<IKPivot>& SelectedPivots() { return _selectedPivots; }
    const std::vector<IKPivot>& SelectedPivots() const { return _selectedPivots; }

    void Initialize();
    bool IsValid() const;
    void ApplyZeroPose();
    void ResetPivots();

    // Pivot queries.
    bool HasPivot(IKPivot pivot) const;
    Engine::Transform* GetPivotTransform(IKPivot pivot) const;
    Engine::Vector3 GetPivotTransformPosition(IKPivot pivot) const;
    Engine::Quaternion GetPivotTransformRotation(IKPivot pivot) const;
    // A chain's target or pole (in its root's space), the pelvis's local position, else zero.
    Engine::Vector3 GetPivotPosition(IKPivot pivot) const;
    // The space GetPivotPosition and SetPivotPosition work in; null for pivots that move nothing.
    Engine::Transform* GetPivotRootTransform(IKPivot pivot) const;
    Engine::Transform* GetPelvisTransform() const { return _skeleton.Pelvis(); }
    BoneList GetAllBones() const { return _skeleton.GetAllBones(); }
    // The middle of the box around the selected pivots' bones; zero without any.
    Engine::Vector3 GetPivotsCenter() const;

    // Pivot edits.
    void SetPivotPosition(IKPivot pivot, const Engine::Vector3& point);
    void SetPelvisPosition(const Engine::Vector3& position);
    void SetPelvisPositionWithConstraints(const Engine::Vector3& position);
    void SetPivotRotation(IKPivot pivot, const Engine::Quaternion& rotation);
    void SetPivotLocalRotation(IKPivot pivot, const Engine::Quaternion& localRotation);

    // The bones a tool records before an edit of the pivot.
    BoneList GetAffectedBones(IKPivot pivot, IKTransformMode mode) const;

    void SelectWithChildren(IKPivot pivot);
    void SwitchMirroring() { _enableMirroring = !_enableMirroring; }
    void SwitchSelectionLock() { _lockSelection = !_lockSelection; }

private:
    void ApplyPose(const IKPoseData& pose);
    void CacheTargetsConstraints();
    void RestoreTargetsConstraints(IKPivot pivot);
    void ResetChainPivots(IKPivot pivot);
    IKChain* GetRotatorAffectedChain(IKPivot pivot) const;
    // The chain whose target (or pole) the pivot is; null for other pivots.
    IKChain* GetTargetChain(IKPivot pivot) const;
    IKChain* GetPoleChain(IKPivot pivot) const;
    BoneList GetPelvisAffectedBones() const;
    BoneList GetSpineAffectedBones() const;
    static void AddBonesToHashset(BoneList& list, const BoneList& bones);
    static bool IsArmsConstraintsAffected(IKPivot pivot);
    template <class F>
    void ForEachChain(F&& f) const;

    static const BoneList EmptyList;

    std::vector<IKPivot> _selectedPivots;
    IKSkeleton _skeleton;
    float _targetSize = 0.03f;
    float _poleSize = 0.03f;
    float _rotatorSize = 0.015f;
    float _boneThickness = 2.0f;
    Engine::Color _boneColor{0, 0, 0, 1};
    Engine::Color _poleLineColor{0, 0, 0, 0.5f};
    Engine::Color _pivotNormalColor{0, 0, 0, 1};
    Engine::Color _pivotSelectedColor{1, 0.92156863f, 0.015686275f, 1};
    bool _lockSelection = false;
    bool _enableMirroring = false;
    IKSolverSettings _settings;
    IKPoseData _zeroPose;
    std::unique_ptr<IKChain> _spineChain;
    std::unique_ptr<IKChain> _headChain;
    std::unique_ptr<IKChain> _armLeftChain;
    std::unique_ptr<IKChain> _armRightChain;
    std::unique_ptr<IKChain> _legLeftChain;
    std::unique_ptr<IKChain> _legRightChain;
};

} // namespace Corvane::IK
