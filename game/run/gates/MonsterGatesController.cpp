/*
 * Colours the monster gates when a level loads and ties each one to its waiting monster when the
 * run starts. The link is found by a physics query over the gate's box and is written to the
 * monster, not to the gate.
 */
#include "game/run/gates/MonsterGatesController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/pools/CombatLayers.h"
#include "game/shell/events/LevelEvents.h"

#include <cmath>
#include <utility>

namespace Game {

using Events::LevelEvents;

MonsterGatesController::MonsterGatesController(std::shared_ptr<std::vector<MonsterGateView*>> gates,
                                               std::shared_ptr<MonsterGatesSettings> settings)
    : _gates(std::move(gates)), _settings(std::move(settings)) {
    AddListener(LevelEvents::Loaded, this, &MonsterGatesController::OnLevelLoaded);
    AddListener(LevelEvents::Started, this, &MonsterGatesController::OnLevelStarted);
}

void MonsterGatesController::OnLevelLoaded() {
    for (MonsterGateView* gate : *_gates) gate->SetColorPreset(_settings->GetColorPreset(gate->Color()));
}

MonsterView* MonsterGatesController::FindMonster(MonsterGateView& gate) {
    const Engine::BoxCollider* box = gate.Collider();
    if (!box) return nullptr;
    Engine::Transform& transform = gate.GetTransform();
    // The collider's own box in the world: its centre turned and scaled with the gate.
    const Engine::Vector3 scale = transform.LossyScale();
    // TransformPoint already applies the gate's scale, so the centre must not be scaled again.
    const Engine::Vector3 center = transform.TransformPoint(box->Center());
    // The absolute values keep the extents positive for a mirrored gate: a size of (2, 4, 1) at
    // scale (-1.5, 1, 2) gives (1.5, 2, 1).
    const Engine::Vector3 halfExtents = box->Size() * 0.5f * Engine::Vector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
    // The layer number becomes a single bit, so the query skips colliders on other layers.
    const uint32_t mask = 1u << CombatLayers::GoodMonsters;
    // Trigger colliders are included, so a monster whose collider is a trigger is found too.
    for (Engine::Collider* collider : Engine::Physics::OverlapBox(center, halfExtents, transform.Rotation(), mask,
                                                                  Engine::QueryTriggerInteraction::Collide)) {
        // The collider may sit on a child of the monster, hence the search through the parents.
        // The first monster found wins.
        if (MonsterView* monster = collider->GetGameObject().GetComponentInParent<MonsterView>()) return monster;
    }
    return nullptr;
}

void MonsterGatesController::OnLevelStarted() {
    for (MonsterGateView* gate : *_gates) {
        // A gate without a monster is passed over: the gates after it still get theirs.
        if (MonsterView* monster = FindMonster(*gate)) monster->GateView = gate;
    }
}

} // namespace Game
