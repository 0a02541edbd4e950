/*
 * Static front for the physics of the current runtime: it looks up the current PhysicsScene at
 * each call and holds no state of its own. Gravity and the layer matrix go straight to the scene's
 * world, while queries and steps go through the scene, which first brings moved transforms into
 * the world. Queries turn their trigger option into a plain bool before they are passed on.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsScene.h"

namespace Engine {

namespace {

// Ignore and Collide decide by themselves; UseGlobal leaves the switch and takes the scene's
// setting as it stands at the time of the call.
bool HitTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
    case QueryTriggerInteraction::Ignore: return false;
    case QueryTriggerInteraction::Collide: return true;
    case QueryTriggerInteraction::UseGlobal: break;
    }
    return PhysicsScene::Current().QueriesHitTriggers();
}

} // namespace

Vector3 Physics::Gravity() { return PhysicsScene::Current().World().Gravity(); }
void Physics::SetGravity(const Vector3& gravity) { PhysicsScene::Current().World().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsScene::Current().World().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsScene::Current().World().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::QueriesHitTriggers() { return PhysicsScene::Current().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsScene::Current().SetQueriesHitTriggers(hit); }

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    return PhysicsScene::Current().OverlapBox(center, halfExtents, orientation, layerMask, HitTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsScene::Current().OverlapSphere(center, radius, layerMask, HitTriggers(triggers));
}

// Runs the full OverlapBox query and tests whether the list is empty, so it costs as much as
// OverlapBox and follows the same mask and trigger rules.
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       uint32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

bool Physics::AutoSimulation() { return PhysicsScene::Current().AutoSimulation(); }
void Physics::SetAutoSimulation(bool on) { PhysicsScene::Current().SetAutoSimulation(on); }
void Physics::Simulate(float step) { PhysicsScene::Current().Simulate(step); }
void Physics::SyncTransforms() { PhysicsScene::Current().SyncTransforms(); }

} // namespace Engine
