#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/components/posing/IKPivot.h"

#include <array>
#include <vector>

namespace Corvane::IK {

// The bones of a humanoid rig. The first 22 bones without the two toes are required; toes,
// fingers and thumbs are optional.
class IKSkeleton {
public:
    // The bones in their fixed order (the order of GetAllBones and of a pose's rotations).
    enum class Bone {
        Pelvis, Stomach, Chest, Neck, Head, HeadEnd,
        ClavicleLeft, ArmLeft, ForearmLeft, HandLeft,
        ClavicleRight, ArmRight, ForearmRight, HandRight,
        ThighLeft, CalfLeft, FootLeft, ToeLeft,
        ThighRight, CalfRight, FootRight, ToeRight,
        FingersLeft1, FingersLeft2, FingersLeft3, ThumbLeft1, ThumbLeft2,
        FingersRight1, FingersRight2, FingersRight3, ThumbRight1, ThumbRight2,
    };
    static constexpr int BoneCount = 32;

    void SetBone(Bone bone, Engine::Transform* transform) { _bones[Index(bone)] = transform; }
    Engine::Transform* GetBone(Bone bone) const { return _bones[Index(bone)].Get(); }

    Engine::Transform* Pelvis() const { return GetBone(Bone::Pelvis); }
    Engine::Transform* Stomach() const { return GetBone(Bone::Stomach); }
    Engine::Transform* Chest() const { return GetBone(Bone::Chest); }
    Engine::Transform* Neck() const { return GetBone(Bone::Neck); }
    Engine::Transform* Head() const { return GetBone(Bone::Head); }
    Engine::Transform* HeadEnd() const { return GetBone(Bone::HeadEnd); }
    Engine::Transform* ClavicleLeft() const { return GetBone(Bone::ClavicleLeft); }
    Engine::Transform* ArmLeft() const { return GetBone(Bone::ArmLeft); }
    Engine::Transform* ForearmLeft() const { return GetBone(Bone::ForearmLeft); }
    Engine::Transform* HandLeft() const { return GetBone(Bone::HandLeft); }
    Engine::Transform* ClavicleRight() const { return GetBone(Bone::ClavicleRight); }
    Engine::Transform* ArmRight() const { return GetBone(Bone::ArmRight); }
    Engine::Transform* ForearmRight() const { return GetBone(Bone::ForearmRight); }
    Engine::Transform* HandRight() const { return GetBone(Bone::HandRight); }
    Engine::Transform* ThighLeft() const { return GetBone(Bone::ThighLeft); }
    Engine::Transform* CalfLeft() const { return GetBone(Bone::CalfLeft); }
    Engine::Transform* FootLeft() const { return GetBone(Bone::FootLeft); }
    Engine::Transform* ToeLeft() const { return GetBone(Bone::ToeLeft); }
    Engine::Transform* ThighRight() const { return GetBone(Bone::ThighRight); }
    Engine::Transform* CalfRight() const { return GetBone(Bone::CalfRight); }
    Engine::Transform* FootRight() const { return GetBone(Bone::FootRight); }
    Engine::Transform* ToeRight() const { return GetBone(Bone::ToeRight); }
    Engine::Transform* FingersLeft1() const { return GetBone(Bone::FingersLeft1); }
    Engine::Transform* FingersLeft2() const { return GetBone(Bone::FingersLeft2); }
    Engine::Transform* FingersLeft3() const { return GetBone(Bone::FingersLeft3); }
    Engine::Transform* ThumbLeft1() const { return GetBone(Bone::ThumbLeft1); }
    Engine::Transform* ThumbLeft2() const { return GetBone(Bone::ThumbLeft2); }
    Engine::Transform* FingersRight1() const { return GetBone(Bone::FingersRight1); }
    Engine::Transform* FingersRight2() const { return GetBone(Bone::FingersRight2); }
    Engine::Transform* FingersRight3() const { return GetBone(Bone::FingersRight3); }
    Engine::Transform* ThumbRight1() const { return GetBone(Bone::ThumbRight1); }
    Engine::Transform* ThumbRight2() const { return GetBone(Bone::ThumbRight2); }

    // All 20 required bones are set (and alive).
    bool IsValid() const;
    // The 32 bones in order; unset (or destroyed) ones as empty entries.
    std::vector<Engine::Handle<Engine::Transform>> GetAllBones() const;
    // Their local rotations; the identity for unset ones.
    std::vector<Engine::Quaternion> GetRotations() const;
    // The bone a pivot stands for; null for Unknown or an unset bone.
    Engine::Transform* GetBoneTransform(IKPivot pivot) const;

private:
    static constexpr int Index(Bone bone) { return static_cast<int>(bone); }
    std::array<Engine::Handle<Engine::Transform>, BoneCount> _bones;
};

} // namespace Corvane::IK
