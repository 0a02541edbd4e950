/*
 * Carries a pickup from contact to reset: a touch by a hero or monster raises Triggered, and the
 * listener then plays the effect, shrinks the inner part and switches the collider off through the
 * methods here. ResetView undoes all of that, so the same object can be taken again.
 */
#include "game/run/pickups/CollectableView.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shell/utils/SceneObjectNameExtensions.h"

namespace Game {

Engine::Transform& CollectableView::LocalTransform() {
    if (Engine::Transform* inner = _localTransform.Get()) return *inner;
    return GetTransform();
}

void CollectableView::Awake() { SceneObjectNameExtensions::FixName(GetGameObject()); }

void CollectableView::OnTriggerEnter(Engine::Collider& other) {
    // The first contact switches the collider off (the controller's pickup), so the hero and a
    // monster touching it in the same physics step take it once.
    Engine::Collider* own = _collider.Get();
    // Relies on the listener calling DisableCollider during the first Triggered. A pickup with no
    // collider set has no such guard and raises the signal at each matching contact.
    if (own && !own->IsEnabled()) return;
    Engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("Hero") || object.CompareTag("Monster")) Triggered.Invoke(*this);
}

void CollectableView::ResetView() {
    Engine::Transform& inner = LocalTransform();
    inner.SetLocalScale(Engine::Vector3(1.0f));
    Engine::Vector3 position = inner.LocalPosition();
    // Only the height is cleared, as that is what the bobbing changes; x and z keep their placed
    // values.
    position.y = 0.0f;
    inner.SetLocalPosition(position);
    EnbableCollider();
    // Needed because a taken pickup has its scene object switched off after the hide delay.
    GetGameObject().SetActive(true);
}

void CollectableView::PlayCollectFX() {
    if (Engine::ParticleSystem* fx = _collectFX.Get()) fx->Play(true);
}

void CollectableView::DisableCollider() {
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

void CollectableView::EnbableCollider() {
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

void CollectableView::SetLocalScale(float scale) { LocalTransform().SetLocalScale(Engine::Vector3(scale)); }

// Each handle must lead to the clone's own parts, or taking the clone would shrink and disable the
// original.
void CollectableView::OnCloned(const Engine::CloneMap& map) {
    _localTransform = map.Remap(_localTransform);
    _collectFX = map.Remap(_collectFX);
    _collider = map.Remap(_collider);
}

} // namespace Game
