/*
 * Assembles the monster objects the game scene holds from its start: the registrar component, the
 * enemy team's root and an inactive boss. The boss is a large rig with a kinematic body and a
 * capsule on its root, plus a sphere and a kinematic body on some of its named parts. Handles to
 * all of these go into the boss's view, which is asked to cache the ragdoll positions once its
 * list is full.
 */
#include "game/content/monsters_templates/MonsterSceneObjects.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/content/monsters/MonsterRig.h"
#include "game/content/monsters_templates/MonsterContentRegistrar.h"
#include "game/run/monsters/BossView.h"
#include "game/run/monsters/MonsterMarkers.h"

namespace Game {

namespace {

// A ragdoll part: a body that follows the clips (kinematic) until the ragdoll takes over.
Engine::Rigidbody* AddRagdollBody(Engine::Transform& part, float radius) {
    auto* collider = part.GetGameObject().AddComponent<Engine::SphereCollider>();
    collider->SetRadius(radius);
    auto* body = part.GetGameObject().AddComponent<Engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    return body;
}

// Returns the first part with exactly this name, or null when the rig has none, which the caller
// uses to skip limbs a rig lacks.
Engine::Transform* FindPart(Engine::Transform& root, const char* name) {
    for (Engine::Transform* part : root.GetGameObject().GetComponentsInChildren<Engine::Transform>(true))
        if (part->GetGameObject().Name() == name) return part;
    return nullptr;
}

} // namespace

void BuildBossRig(Engine::Transform& parent) {
    Engine::GameObject* boss = Engine::GameObject::Create("BossView", &parent);
    // Switched off before the rig, the bodies and the view are added, so the boss is inactive all
    // the while it is put together.
    boss->SetActive(false);
    boss->SetTag("Boss");
    MonsterRig rig = BuildMonsterRig(MonsterType::BigYellow, MonsterSize::Large, &boss->GetTransform());
    auto* body = boss->AddComponent<Engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = boss->AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(rig.ColliderRadius);
    // The height is kept to at least the diameter. With a radius of 0.5 and a rig 0.8 high the
    // capsule becomes 1.0 high, which is a plain sphere.
    capsule->SetHeight(rig.Height > 2.0f * rig.ColliderRadius ? rig.Height : 2.0f * rig.ColliderRadius);
    // Half the height up, so the capsule's lower end rests at the boss's origin.
    capsule->SetCenter(Engine::Vector3(0.0f, capsule->Height() * 0.5f, 0.0f));

    auto* view = boss->AddComponent<BossView>();
    view->_rigidbody = Engine::Handle<Engine::Rigidbody>(body);
    view->_collider = Engine::Handle<Engine::CapsuleCollider>(capsule);
    view->_clipPlayer = Engine::Handle<Engine::ClipPlayer>(rig.ClipPlayer);
    view->_meshRenderer = Engine::Handle<Engine::Renderer>(rig.Renderer);
    // The chest first (it takes the throw), then the head and the limbs the rig has.
    const float radius = rig.ColliderRadius > 0.0f ? rig.ColliderRadius : 0.5f;
    for (const char* name : {"Body", "Head", "LegFL", "LegFR", "LegL", "LegR", "WingL", "WingR"}) {
        Engine::Transform* part = FindPart(rig.Root->GetTransform(), name);
        // A part that already carries a body keeps it and stays out of the ragdoll list.
        if (!part || part->GetGameObject().GetComponent<Engine::Rigidbody>()) continue;
        // The first part found gets the larger sphere and becomes the chest, so the order of names
        // matters: a rig without "Body" would use its head. With a radius of 0.5 the chest gets
        // 0.3 and each later part 0.15.
        Engine::Rigidbody* ragdoll = AddRagdollBody(*part, view->_ragdollBodies.empty() ? radius * 0.6f : radius * 0.3f);
        ragdoll->GetGameObject().SetTag("Ragdoll");
        if (view->_ragdollBodies.empty()) view->_chestBody = Engine::Handle<Engine::Rigidbody>(ragdoll);
        view->_ragdollBodies.emplace_back(ragdoll);
    }
    view->CacheRagdollPositions();
}

void BuildMonsterSceneObjects(Engine::Transform& contextRoot) {
    contextRoot.GetGameObject().AddComponent<MonsterContentRegistrar>();
    Engine::GameObject::Create("MonstersBadView", &contextRoot)->AddComponent<MonstersBadView>();
    BuildBossRig(contextRoot);
}

} // namespace Game
