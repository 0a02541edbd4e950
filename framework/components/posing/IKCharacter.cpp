/*
 * Ties the pivots of a posing rig to bones and to six IK chains, and turns edits of a pivot into
 * bone changes. Initialize builds the chains from the skeleton, so until it has run, position
 * edits reach only the pelvis. Moving any other pivot goes to a chain's target or pole, while
 * constrained pelvis moves and bone rotations cache the limb targets, change the bone, then
 * restore the constrained limbs.
 */
#include "framework/components/posing/IKCharacter.h"

#include "engine/core/Log.h"
#include "framework/components/posing/IKPivotConstants.h"

#include <algorithm>
#include <limits>

namespace Corvane::IK {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using P = IKPivot;

const IKCharacter::BoneList IKCharacter::EmptyList;

// The chain pointers aren't in this list, so they start null in the copy. A new field has to be
// added here by hand, or copies get its default value.
IKCharacter::IKCharacter(const IKCharacter& other)
    : Engine::Behaviour<IKCharacter>(other), _selectedPivots(other._selectedPivots), _skeleton(other._skeleton),
      _targetSize(other._targetSize), _poleSize(other._poleSize), _rotatorSize(other._rotatorSize),
      _boneThickness(other._boneThickness), _boneColor(other._boneColor), _poleLineColor(other._poleLineColor),
      _pivotNormalColor(other._pivotNormalColor), _pivotSelectedColor(other._pivotSelectedColor),
      _lockSelection(other._lockSelection), _enableMirroring(other._enableMirroring), _settings(other._settings),
      _zeroPose(other._zeroPose) {}

void IKCharacter::SetHandleSizes(float targetSize, float poleSize, float rotatorSize, float boneThickness) {
    _targetSize = targetSize;
    _poleSize = poleSize;
    _rotatorSize = rotatorSize;
    _boneThickness = boneThickness;
}

void IKCharacter::SetHandleColors(const Engine::Color& bone, const Engine::Color& poleLine,
                                  const Engine::Color& pivotNormal, const Engine::Color& pivotSelected) {
    _boneColor = bone;
    _poleLineColor = poleLine;
    _pivotNormalColor = pivotNormal;
    _pivotSelectedColor = pivotSelected;
}

template <class F>
void IKCharacter::ForEachChain(F&& f) const {
    // Chains that don't exist yet are skipped, so a call before Initialize does nothing.
    for (IKChain* chain : {_spineChain.get(), _headChain.get(), _armLeftChain.get(), _armRightChain.get(),
                           _legLeftChain.get(), _legRightChain.get()})
        if (chain) f(*chain);
}

// An invalid skeleton leaves any earlier chains and zero pose as they were. A repeated successful
// call replaces the chains, so pointers taken from the chain getters before it no longer point to
// live objects.
void IKCharacter::Initialize() {
    if (!_skeleton.IsValid()) {
        Engine::Log::Error("Skeleton should contains all bones!");
        return;
    }
    const IKSkeleton& s = _skeleton;
    _spineChain = std::make_unique<IKChain>(_settings, s.Pelvis(), s.Stomach(), s.Neck());
    _headChain = std::make_unique<IKChain>(_settings, s.Chest(), s.Neck(), s.HeadEnd());
    _armLeftChain = std::make_unique<IKChain>(_settings, s.ClavicleLeft(), s.ArmLeft(), s.HandLeft());
    _armRightChain = std::make_unique<IKChain>(_settings, s.ClavicleRight(), s.ArmRight(), s.HandRight());
    _legLeftChain = std::make_unique<IKChain>(_settings, s.Pelvis(), s.ThighLeft(), s.FootLeft(), true);
    _legRightChain = std::make_unique<IKChain>(_settings, s.Pelvis(), s.ThighRight(), s.FootRight(), true);
    // Feet start out constrained, so a pelvis move re-applies their cached targets from the first
    // edit on.
    _legLeftChain->ConstraintEnabled = true;
    _legRightChain->ConstraintEnabled = true;
    _zeroPose = IKPoseData(s.Pelvis()->LocalPosition(), s.GetRotations());
}

bool IKCharacter::IsValid() const {
    // The skeleton alone isn't enough: before Initialize the null chains make this false as well.
    if (!_skeleton.IsValid()) return false;
    for (IKChain* chain : {_spineChain.get(), _headChain.get(), _armLeftChain.get(), _armRightChain.get(),
                           _legLeftChain.get(), _legRightChain.get()})
        if (!chain || !chain->IsValid()) return false;
    return true;
}

void IKCharacter::ApplyZeroPose() { ApplyPose(_zeroPose); }

// Only the pelvis gets a position; the other bones are posed by local rotation alone.
void IKCharacter::ApplyPose(const IKPoseData& pose) {
    if (Transform* pelvis = _skeleton.Pelvis()) pelvis->SetLocalPosition(pose.PelvisLocalPosition());
    const BoneList bones = _skeleton.GetAllBones();
    const std::vector<Quaternion>& rotations = pose.Rotations();
    // Rotations pair with bones by index, so a pose must keep the order of GetAllBones. A missing
    // bone still uses up its index, and the shorter list ends the loop.
    for (size_t i = 0; i < bones.size() && i < rotations.size(); ++i)
        if (Transform* bone = bones[i].Get()) bone->SetLocalRotation(rotations[i]);
    // Comes last so that the chains reset against the finished pose, not a half-applied one.
    ResetPivots();
}

void IKCharacter::ResetPivots() {
    ForEachChain([](IKChain& chain) { chain.ResetPivots(); });
}

bool IKCharacter::HasPivot(IKPivot pivot) const { return _skeleton.GetBoneTransform(pivot) != nullptr; }

Transform* IKCharacter::GetPivotTransform(IKPivot pivot) const { return _skeleton.GetBoneTransform(pivot); }

Vector3 IKCharacter::GetPivotTransformPosition(IKPivot pivot) const {
    const Transform* bone = _skeleton.GetBoneTransform(pivot);
    return bone ? bone->Position() : Vector3(0.0f);
}

// This is the local rotation, the counterpart of SetPivotLocalRotation, while SetPivotRotation
// sets the one that isn't local.
Quaternion IKCharacter::GetPivotTransformRotation(IKPivot pivot) const {
    const Transform* bone = _skeleton.GetBoneTransform(pivot);
    return bone ? bone->LocalRotation() : Engine::IdentityRotation();
}

// Each pivot here is the last bone its chain was given in Initialize.
IKChain* IKCharacter::GetTargetChain(IKPivot pivot) const {
    switch (pivot) {
    case P::Neck: return _spineChain.get();
    case P::HeadEnd: return _headChain.get();
    case P::HandLeft: return _armLeftChain.get();
    case P::HandRight: return _armRightChain.get();
    case P::FootLeft: return _legLeftChain.get();
    case P::FootRight: return _legRightChain.get();
    default: return nullptr;
    }
}

IKChain* IKCharacter::GetPoleChain(IKPivot pivot) const {
    switch (pivot) {
    case P::ChestPole: return _spineChain.get();
    case P::HeadPole: return _headChain.get();
    case P::ArmPoleLeft: return _armLeftChain.get();
    case P::ArmPoleRight: return _armRightChain.get();
    case P::LegPoleLeft: return _legLeftChain.get();
    case P::LegPoleRight: return _legRightChain.get();
    default: return nullptr;
    }
}

Vector3 IKCharacter::GetPivotPosition(IKPivot pivot) const {
    if (pivot == P::Pelvis) {
        const Transform* pelvis = _skeleton.Pelvis();
        return pelvis ? pelvis->LocalPosition() : Vector3(0.0f);
    }
    // These are the values stored in the chain, which can differ from where the bone is;
    // GetPivotTransformPosition reads the bone itself.
    if (const IKChain* chain = GetTargetChain(pivot)) return chain->TargetPosition;
    if (const IKChain* chain = GetPoleChain(pivot)) return chain->PolePosition;
    return Vector3(0.0f);
}

Transform* IKCharacter::GetPivotRootTransform(IKPivot pivot) const {
    if (pivot == P::Pelvis) {
        const Transform* pelvis = _skeleton.Pelvis();
        return pelvis ? pelvis->Parent() : nullptr;
    }
    if (const IKChain* chain = GetTargetChain(pivot)) return chain->RootTransform();
    if (const IKChain* chain = GetPoleChain(pivot)) return chain->RootTransform();
    return nullptr;
}

// Takes the middle of the box, not the average: bones at (0,1,0) and (2,3,0) give (1,2,0), and a
// third one at (0,1.2,0) doesn't shift it.
Vector3 IKCharacter::GetPivotsCenter() const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Reversed infinities let the first accepted position replace both corners.
    Vector3 min(inf), max(-inf);
    bool any = false;
    for (IKPivot pivot : _selectedPivots) {
        const Vector3 position = GetPivotTransformPosition(pivot);
        // Zero is what GetPivotTransformPosition returns for a pivot without a bone, so such
        // positions are left out of the box. The test is on squared length, so it covers
        // everything closer to the origin than 0.00001.
        if (glm::dot(position, position) < 1e-10f) continue;
        min = glm::min(min, position);
        max = glm::max(max, position);
        any = true;
    }
    // Without an accepted position the corners are still infinite, and the formula below would
    // give NaN.
    if (!any) return Vector3(0.0f);
    return min + (max - min) * 0.5f;
}

// Pivots that are neither the pelvis nor a chain's target or pole are ignored.
void IKCharacter::SetPivotPosition(IKPivot pivot, const Vector3& point) {
    if (pivot == P::Pelvis) {
        SetPelvisPositionWithConstraints(point);
    } else if (IKChain* chain = GetTargetChain(pivot)) {
        chain->SetTargetPosition(point);
    } else if (IKChain* chain = GetPoleChain(pivot)) {
        chain->SetPolePosition(point);
    }
}

// Moves the bone without caching or restoring limb targets, so constrained hands and feet aren't
// re-applied.
void IKCharacter::SetPelvisPosition(const Vector3& position) {
    if (Transform* pelvis = _skeleton.Pelvis()) pelvis->SetLocalPosition(position);
}

void IKCharacter::SetPelvisPositionWithConstraints(const Vector3& position) {
    // Has to come before the move: afterwards the limbs have already travelled with the pelvis and
    // their old places are lost.
    CacheTargetsConstraints();
    SetPelvisPosition(position);
    RestoreTargetsConstraints(P::Pelvis);
}

// Rotating the Chest, for example, caches all four limbs, turns the bone, re-applies the
// constrained arms and resets the spine chain's pivots. The legs aren't re-applied, and a pivot
// without a bone changes nothing.
void IKCharacter::SetPivotRotation(IKPivot pivot, const Quaternion& rotation) {
    Transform* bone = _skeleton.GetBoneTransform(pivot);
    if (!bone) return;
    CacheTargetsConstraints();
    bone->SetRotation(rotation);
    RestoreTargetsConstraints(pivot);
    // Follows the restore, so the chain resets from the bones as the constraints left them.
    ResetChainPivots(pivot);
}

void IKCharacter::SetPivotLocalRotation(IKPivot pivot, const Quaternion& localRotation) {
    Transform* bone = _skeleton.GetBoneTransform(pivot);
    if (!bone) return;
    CacheTargetsConstraints();
    bone->SetLocalRotation(localRotation);
    RestoreTargetsConstraints(pivot);
    ResetChainPivots(pivot);
}

// Caches every limb whether its constraint is on or not; RestoreTargetsConstraints does the
// filtering.
void IKCharacter::CacheTargetsConstraints() {
    for (IKChain* chain : {_armLeftChain.get(), _armRightChain.get(), _legLeftChain.get(), _legRightChain.get()})
        if (chain) chain->CacheConstraintTargetPosition();
}

// The two checks aren't exclusive: Pelvis passes both and restores legs and arms, Chest passes
// only the second, and ThighLeft passes neither, so a constrained leg can still be rotated by
// hand.
void IKCharacter::RestoreTargetsConstraints(IKPivot pivot) {
    auto restore = [](IKChain* chain) {
        if (chain && chain->ConstraintEnabled) chain->ApplyConstraintTargetPosition();
    };
    if (pivot == P::Pelvis) {
        restore(_legLeftChain.get());
        restore(_legRightChain.get());
    }
    if (IsArmsConstraintsAffected(pivot)) {
        restore(_armLeftChain.get());
        restore(_armRightChain.get());
    }
}

// Either clavicle counts for both arms, so turning one also re-applies the other arm if it is
// constrained.
bool IKCharacter::IsArmsConstraintsAffected(IKPivot pivot) {
    return pivot == P::Pelvis || pivot == P::Stomach || pivot == P::Chest || pivot == P::ClavicleLeft ||
           pivot == P::ClavicleRight;
}

// Differs from GetTargetChain: Neck is the spine chain's target, but rotating it concerns the head
// chain. Pelvis, hands and feet give null, so no chain is reset for them.
IKChain* IKCharacter::GetRotatorAffectedChain(IKPivot pivot) const {
    switch (pivot) {
    case P::Stomach:
    case P::Chest: return _spineChain.get();
    case P::Neck:
    case P::Head: return _headChain.get();
    case P::ClavicleLeft:
    case P::ArmLeft:
    case P::ForearmLeft: return _armLeftChain.get();
    case P::ClavicleRight:
    case P::ArmRight:
    case P::ForearmRight: return _armRightChain.get();
    case P::ThighLeft:
    case P::CalfLeft: return _legLeftChain.get();
    case P::ThighRight:
    case P::CalfRight: return _legRightChain.get();
    default: return nullptr;
    }
}

void IKCharacter::ResetChainPivots(IKPivot pivot) {
    if (IKChain* chain = GetRotatorAffectedChain(pivot)) chain->ResetPivots();
}

// Keeps the order in which bones were first added and drops repeats, which matter when chains
// share a bone. The search is linear, which suits lists the size of a skeleton.
void IKCharacter::AddBonesToHashset(BoneList& list, const BoneList& bones) {
    for (const TransformHandle& bone : bones)
        if (std::find(list.begin(), list.end(), bone) == list.end()) list.push_back(bone);
}

// Mirrors RestoreTargetsConstraints for Pelvis: besides the pelvis, only limbs with an enabled
// constraint are changed by the move.
IKCharacter::BoneList IKCharacter::GetPelvisAffectedBones() const {
    BoneList bones;
    AddBonesToHashset(bones, {TransformHandle(_skeleton.Pelvis())});
    for (IKChain* chain : {_armLeftChain.get(), _armRightChain.get(), _legLeftChain.get(), _legRightChain.get()})
        if (chain && chain->ConstraintEnabled) AddBonesToHashset(bones, chain->Bones());
    return bones;
}

// Legs are left out because rotating the Stomach or Chest restores only the arms.
IKCharacter::BoneList IKCharacter::GetSpineAffectedBones() const {
    BoneList bones;
    AddBonesToHashset(bones, {TransformHandle(_skeleton.Pelvis())});
    for (IKChain* chain : {_armLeftChain.get(), _armRightChain.get()})
        if (chain && chain->ConstraintEnabled) AddBonesToHashset(bones, chain->Bones());
    return bones;
}

IKCharacter::BoneList IKCharacter::GetAffectedBones(IKPivot pivot, IKTransformMode mode) const {
    // The mode makes no difference for the pelvis, since moving and rotating it restore the same
    // limbs.
    if (pivot == P::Pelvis) return GetPelvisAffectedBones();
    // Neck shows the difference between the modes: moving it lists the spine chain's bones,
    // rotating it gives an empty list.
    if (mode == IKTransformMode::Moving) {
        if (const IKChain* chain = GetTargetChain(pivot)) return chain->Bones();
        if (const IKChain* chain = GetPoleChain(pivot)) return chain->Bones();
        return EmptyList;
    }
    switch (pivot) {
    case P::Stomach:
    case P::Chest: return GetSpineAffectedBones();
    case P::ClavicleLeft:
        return _armLeftChain && _armLeftChain->ConstraintEnabled ? _armLeftChain->Bones() : EmptyList;
    case P::ClavicleRight:
        return _armRightChain && _armRightChain->ConstraintEnabled ? _armRightChain->Bones() : EmptyList;
    default: return EmptyList;
    }
}

// Adds the pivot's descendants but not the pivot itself; a pivot without descendants in the table
// adds nothing.
void IKCharacter::SelectWithChildren(IKPivot pivot) {
    const std::vector<IKPivot>& children = IKPivotConstants::GetPivotChildren(pivot);
    _selectedPivots.insert(_selectedPivots.end(), children.begin(), children.end());
}

} // namespace Corvane::IK
