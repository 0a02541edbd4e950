/*
 * Answers questions about a rig held as a fixed array of 32 bone handles indexed by the Bone enum.
 * Validity, the bone list and the rotation list walk that array directly, while pivots reach it
 * through a switch and the named getters. Nothing here writes to the array, so results follow what
 * SetBone last stored.
 */
#include "framework/components/posing/IKSkeleton.h"

namespace Corvane::IK {

bool IKSkeleton::IsValid() const {
    // Relies on the enum order: FingersLeft1 has index 22, so indices 0 to 21 are visited, and
    // skipping the two toes leaves 20. A required bone added after that point would go unchecked.
    for (int i = 0; i < Index(Bone::FingersLeft1); ++i) {
        const Bone bone = static_cast<Bone>(i);
        if (bone == Bone::ToeLeft || bone == Bone::ToeRight) continue;
        if (!_bones[i]) return false;
    }
    return true;
}

std::vector<Engine::Handle<Engine::Transform>> IKSkeleton::GetAllBones() const {
    std::vector<Engine::Handle<Engine::Transform>> bones;
    bones.reserve(BoneCount);
    for (const auto& bone : _bones) bones.push_back(bone ? bone : nullptr);
    return bones;
}

std::vector<Engine::Quaternion> IKSkeleton::GetRotations() const {
    std::vector<Engine::Quaternion> rotations;
    rotations.reserve(BoneCount);
    // The identity fills a missing bone's slot, so entry i still belongs to bone i; leaving it out
    // would shift the later rotations.
    for (const auto& bone : _bones) rotations.push_back(bone ? bone->LocalRotation() : Engine::IdentityRotation());
    return rotations;
}

Engine::Transform* IKSkeleton::GetBoneTransform(IKPivot pivot) const {
    using P = IKPivot;
    // A pole shares the bone of the joint it belongs to: ArmPoleLeft gives the left forearm,
    // LegPoleLeft the left calf, HeadPole the neck.
    switch (pivot) {
    case P::Pelvis: return Pelvis();
    case P::Stomach: return Stomach();
    case P::Chest:
    case P::ChestPole: return Chest();
    case P::Neck:
    case P::HeadPole: return Neck();
    case P::Head: return Head();
    case P::HeadEnd: return HeadEnd();
    case P::ClavicleLeft: return ClavicleLeft();
    case P::ArmLeft: return ArmLeft();
    case P::ForearmLeft:
    case P::ArmPoleLeft: return ForearmLeft();
    case P::HandLeft: return HandLeft();
    case P::ClavicleRight: return ClavicleRight();
    case P::ArmRight: return ArmRight();
    case P::ForearmRight:
    case P::ArmPoleRight: return ForearmRight();
    case P::HandRight: return HandRight();
    case P::FingersLeft_1: return FingersLeft1();
    case P::FingersLeft_2: return FingersLeft2();
    case P::FingersLeft_3: return FingersLeft3();
    case P::ThumbLeft_1: return ThumbLeft1();
    case P::ThumbLeft_2: return ThumbLeft2();
    case P::FingersRight_1: return FingersRight1();
    case P::FingersRight_2: return FingersRight2();
    case P::FingersRight_3: return FingersRight3();
    case P::ThumbRight_1: return ThumbRight1();
    case P::ThumbRight_2: return ThumbRight2();
    case P::ThighLeft: return ThighLeft();
    case P::CalfLeft:
    case P::LegPoleLeft: return CalfLeft();
    case P::ToeLeft: return ToeLeft();
    case P::FootLeft: return FootLeft();
    case P::ThighRight: return ThighRight();
    case P::CalfRight:
    case P::LegPoleRight: return CalfRight();
    case P::ToeRight: return ToeRight();
    case P::FootRight: return FootRight();
    case P::Unknown: return nullptr;
    }
    return nullptr;
}

} // namespace Corvane::IK
