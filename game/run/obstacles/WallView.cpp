/*
 * Switches a brick wall between a held state, with kinematic bricks behind one main collider, and
 * a broken one, with loose bricks that collide one by one. CacheBricksPositions has to run while
 * the bricks stand in place, since ResetView puts back only what was cached. The two contact
 * handlers merely raise signals, and the listener decides which of the switches follows.
 */
#include "game/run/obstacles/WallView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Text3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/animation/tweens/Tween.h"
#include "game/shell/utils/MultiplierTextUtil.h"

namespace Game {

namespace {

// The co_return makes this a coroutine that ends at once, so a caller can run the result of
// HideMultiplier without checking for a tween.
Engine::Routine Nothing() { co_return; }

} // namespace

void WallView::SetMultiplier(float value) {
    _multiplier = value;
    // The number is stored even when the wall has no text, so Multiplier() stays right either way.
    if (Engine::Text3D* text = _multiplierText.Get()) text->SetText(MultiplierTextUtil::ToMultiplierString(value));
}

void WallView::SetPhysicsEnabled(bool enabled) {
    for (const Engine::Handle<Engine::Rigidbody>& brick : _bricks) {
        if (Engine::Rigidbody* body = brick.Get()) {
            // The two settings move together: a held brick is kinematic and without gravity, a
            // loose one is dynamic and falls.
            body->SetKinematic(!enabled);
            body->SetUseGravity(enabled);
        }
    }
}

// The main collider and the brick colliders are kept opposite, so the whole wall and its single
// bricks do not answer the same contact.
void WallView::SetMainColliderEnabled(bool enabled) {
    if (Engine::Collider* main = _mainCollider.Get()) main->SetEnabled(enabled);
    for (const Engine::Handle<Engine::BoxCollider>& collider : _bricksColliders) {
        if (Engine::BoxCollider* brick = collider.Get()) brick->SetEnabled(!enabled);
    }
}

void WallView::SetPartPhysicsEnabled(const Engine::Vector3& normal, const Corvane::DataTypes::FloatRange& impulseRange) {
    SetMainColliderEnabled(false);
    for (size_t i = 0; i < _bricksPart.size(); ++i) {
        Engine::Rigidbody* body = _bricksPart[i].Get();
        // A missing brick is skipped but still uses up its index, so the bricks after it keep
        // their own seeds.
        if (!body) continue;
        body->SetKinematic(false);
        body->SetUseGravity(true);
        // The brick is made dynamic first, so that the simulation carries the push on. With a
        // normal of (0, 0, 1) and a drawn value of 5 it leaves at (0, 0, 5).
        body->SetVelocity(normal * impulseRange.GetRandomValue(static_cast<int>(i)));
    }
}

void WallView::CacheBricksPositions() {
    _cachedPositions.clear();
    for (const Engine::Handle<Engine::Rigidbody>& brick : _bricks) {
        const Engine::Rigidbody* body = brick.Get();
        // A missing brick still gets an entry, which keeps the positions index for index with
        // _bricks.
        _cachedPositions.push_back(body ? body->Position() : Engine::Vector3(0.0f));
    }
}

void WallView::ResetView(const Engine::Quaternion& arenaRotation) {
    // The second bound covers a wall whose positions were not cached: no brick is moved then, but
    // the wall is still held and hidden below.
    for (size_t i = 0; i < _bricks.size() && i < _cachedPositions.size(); ++i) {
        Engine::Rigidbody* body = _bricks[i].Get();
        if (!body) continue;
        Engine::Transform& transform = body->GetTransform();
        transform.SetLocalPosition(_cachedPositions[i]);
        transform.SetRotation(arenaRotation);
        body->SetPosition(_cachedPositions[i]);
        body->SetRotation(Engine::IdentityRotation());
        body->SetVelocity(Engine::Vector3(0.0f));
        body->SetAngularVelocity(Engine::Vector3(0.0f));
    }
    // Works through _bricks alone, so a brick of _bricksPart is held again only if it is listed
    // there too. The colliders are not touched here; turning the main one back on takes a call to
    // SetMainColliderEnabled.
    SetPhysicsEnabled(false);
    GetGameObject().SetActive(false);
    if (Engine::Text3D* text = _multiplierText.Get()) text->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
}

Engine::Routine WallView::HideMultiplier() {
    if (Corvane::Animation::Base::Tween* tween = _hideMultiplierTween.Get()) return tween->AnimationCoroutine();
    return Nothing();
}

void WallView::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetGameObject().CompareTag("Boss")) Triggered.Invoke(*this);
}

void WallView::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.GetGameObject().CompareTag("Ragdoll")) Collided.Invoke(*this);
}

void WallView::OnCloned(const Engine::CloneMap& map) {
    _multiplierText = map.Remap(_multiplierText);
    _hideMultiplierTween = map.Remap(_hideMultiplierTween);
    _mainCollider = map.Remap(_mainCollider);
    for (auto& brick : _bricks) brick = map.Remap(brick);
    for (auto& brick : _bricksPart) brick = map.Remap(brick);
    for (auto& collider : _bricksColliders) collider = map.Remap(collider);
}

} // namespace Game
