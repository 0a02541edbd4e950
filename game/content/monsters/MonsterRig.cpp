#include "game/content/monsters/MonsterRig.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shell/settings/monsters/MonsterSettingsData.h"

#include <stdexcept>

namespace Game {

MonsterRig BuildMonsterRig(MonsterType type, MonsterSize size, Engine::Transform* parent) {
    if (type == MonsterType::Unknown) throw std::invalid_argument("No monster look for type Unknown");
    MonsterRig rig;
    rig.Root = Engine::GameObject::Create(std::string(ToString(type)) + std::string(ToString(size)), parent);
    rig.Renderer = rig.Root->AddComponent<RigRenderer>();
    rig.ClipPlayer = rig.Root->AddComponent<Engine::ClipPlayer>();
    rig.Collider = rig.Root->AddComponent<Engine::SphereCollider>();
    rig.Collider->SetEnabled(false);
    rig.Model = &Engine::GameObject::Create("Model", &rig.Root->GetTransform())->GetTransform();
    rig.Head = &Engine::GameObject::Create("HeadPoint", &rig.Root->GetTransform())->GetTransform();
    rig.Muzzle = &Engine::GameObject::Create("ShotPoint", &rig.Root->GetTransform())->GetTransform();
    rig.GunSize = static_cast<GunSize>(static_cast<int>(size));
    rig.ColliderRadius = 0.5f;
    rig.Collider->SetRadius(rig.ColliderRadius);
    return rig;
}

MonsterRig BuildMonsterRig(const MonsterSettingsData& design, MonsterSize size, Engine::Transform* parent) {
    return BuildMonsterRig(design.Type, size, parent);
}

} // namespace Game
