/*
 * Turns a computed rig layout into live scene objects: a root carrying the renderer, clip player
 * and collider, one child object per bone, and markers for the head, the muzzle and the guns. The
 * look and layout come first, then the root, then the bones in list order, because bones and
 * markers hang on transforms that must already exist. The overload taking settings passes on just
 * their type.
 */
#include "game/content/monsters/MonsterRig.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters/RigLayout.h"
#include "game/shell/settings/monsters/MonsterSettingsData.h"

#include <stdexcept>

namespace Game {

namespace {

Engine::Transform* AddMarker(Engine::GameObject& root, const char* name, Engine::Transform& parent,
                             const Engine::Vector3& at) {
    (void)root;
    Engine::GameObject* marker = Engine::GameObject::Create(name, &parent);
    marker->GetTransform().SetLocalPosition(at);
    return &marker->GetTransform();
}

} // namespace

MonsterRig BuildMonsterRig(MonsterType type, MonsterSize size, Engine::Transform* parent) {
    const MonsterLook* look = FindMonsterLook(type);
    // Both checks run before the first object is created, so a bad type or size throws without
    // leaving a half-built monster in the scene.
    if (!look) throw std::invalid_argument("No monster look for type " + ToString(type));
    if (!IsDefined(size)) throw std::invalid_argument("No monster size " + ToString(size));
    const RigLayout layout = MakeRigLayout(*look, size);
    const std::string name = ToString(type) + ToString(size);

    MonsterRig rig;
    rig.Root = Engine::GameObject::Create(name, parent);
    Engine::Transform& root = rig.Root->GetTransform();
    rig.Renderer = rig.Root->AddComponent<RigRenderer>();
    // Colours are in the vertex colours: one white material per evolution carries the shader
    // values (outline, highlight) for every part.
    rig.Renderer->SetSharedMaterial(Engine::Material::Lit(name, Engine::Color::White()));
    rig.ClipPlayer = rig.Root->AddComponent<Engine::ClipPlayer>();

    std::vector<Engine::Transform*> bones;
    bones.reserve(layout.Bones.size());
    for (const RigBone& bone : layout.Bones) {
        // Parents are indices into the bones made so far, so the layout must list a parent before
        // its children; a negative index hangs the bone on Root.
        Engine::Transform* up = bone.Parent < 0 ? &root : bones[bone.Parent];
        Engine::GameObject* part = Engine::GameObject::Create(bone.Name, up);
        part->GetTransform().SetLocalPosition(bone.Position);
        bones.push_back(&part->GetTransform());
        if (bone.Mesh) rig.Renderer->AddPart(part->GetTransform(), bone.Mesh);
        if (bone.Role == BoneRole::Model) rig.Model = bones.back();
    }
    // The gun mounts hang on this transform, so a new body plan must also supply a bone with the
    // Body role.
    Engine::Transform* body = nullptr;
    for (size_t i = 0; i < layout.Bones.size(); ++i)
        if (layout.Bones[i].Role == BoneRole::Body) body = bones[i];

    rig.Head = AddMarker(*rig.Root, "HeadPoint", root, layout.HeadPoint);
    rig.Muzzle = AddMarker(*rig.Root, "ShotPoint", root, layout.ShotPoint);
    rig.GunMounts.push_back(AddMarker(*rig.Root, "GunMountL", *body, layout.GunMounts[0]));
    rig.GunMounts.push_back(AddMarker(*rig.Root, "GunMountR", *body, layout.GunMounts[1]));

    rig.ColliderRadius = layout.Radius;
    rig.Height = layout.Height;
    // The size is carried over by number, so the two enums must keep matching values.
    rig.GunSize = static_cast<GunSize>(ToInt(size));
    rig.Collider = rig.Root->AddComponent<Engine::SphereCollider>();
    rig.Collider->SetRadius(layout.Radius);
    // Raising the centre by the radius rests the sphere on the feet at y = 0: a radius of 0.32
    // spans heights 0 to 0.64.
    rig.Collider->SetCenter(Engine::Vector3(0, layout.Radius, 0));
    rig.Collider->SetEnabled(false);
    return rig;
}

MonsterRig BuildMonsterRig(const MonsterSettingsData& design, MonsterSize size, Engine::Transform* parent) {
    return BuildMonsterRig(design.Type, size, parent);
}

} // namespace Game
