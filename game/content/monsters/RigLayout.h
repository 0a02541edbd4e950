#pragma once

#include "engine/math/Mesh.h"
#include "engine/math/Vector.h"
#include "game/content/monsters/MonsterLooks.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Game {

// What a part of a rig does in the clips.
enum class BoneRole { Model, Body, Head, Leg, Arm, Wing, Tail };

// One part: a transform below the rig's root with the mesh drawn at it. Rest rotations are
// identity (shapes are tilted inside their meshes), so a clip's Euler angles are the part's
// whole rotation and its positions are offsets from Position.
struct RigBone {
    std::string Name;
    std::string Path;  // below the root: "Model/Body/Head"
    int Parent = -1;   // index into the bones; -1: the root
    Engine::Vector3 Position{0.0f};
    BoneRole Role = BoneRole::Model;
    int Side = 0;      // -1 left, +1 right, 0 middle
    int Pair = 0;      // legs: 0 the front pair, counting backwards
    std::shared_ptr<Engine::Mesh> Mesh; // null: nothing drawn at this part
};

// Every number of one evolution's rig, shared by the builder (transforms and meshes) and the
// clips (rest poses and sizes), so the clips always fit the rig they move.
struct RigLayout {
    const MonsterLook* Look = nullptr;
    BodyPlan Plan = BodyPlan::Walker;
    float Scale = 1.0f;           // the size's factor, times the look's bulk
    std::vector<RigBone> Bones;   // parents before children; Bones[0] is Model
    Engine::Vector3 HeadPoint{0.0f};  // root space: the top of the head (needs the meshes)
    Engine::Vector3 ShotPoint{0.0f};  // root space: in front of the mouth
    std::array<Engine::Vector3, 2> GunMounts{}; // Body space, left and right
    float Radius = 0.0f;          // collider radius
    float Height = 0.0f;          // top of the rig above the feet, at rest (0 without meshes)
    float BodyHalfWidth = 0.0f;

    const RigBone* Find(BoneRole role) const;
};

// With meshes false only the numbers are made: the bones' places and roles, radius and scale.
RigLayout MakeRigLayout(const MonsterLook& look, MonsterSize size, bool meshes = true);

} // namespace Game
