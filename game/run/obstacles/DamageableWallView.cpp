/*
 * Counts bullet hits on a brick wall and switches its bricks between held and physical. Bullets
 * leave the authored count alone and lower a running copy; when that reaches 0 the trigger handler
 * releases the bricks and turns the trigger off. Reset undoes this, but moves back only bricks
 * whose places were cached, so CacheBricksPositions has to run while the wall is still intact.
 */
#include "game/run/obstacles/DamageableWallView.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Text3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/formatters/NumericStringExtensions.h"
#include "game/run/pools/Bullet.h"

namespace Game {

// Until this runs the running count is 0, which the trigger handler treats as a burst wall.
void DamageableWallView::Awake() { _currentCount = count; }

Engine::Vector3 DamageableWallView::ExplosionPoint() const {
    const Engine::Transform& transform = GetTransform();
    // Turned with the wall, so on a curved road the bricks still fly away from the hero.
    return transform.Position() + transform.Rotation() * ExplosionOffset;
}

void DamageableWallView::SetCount(int value) {
    count = value;
    _currentCount = value;
    Redraw();
}

void DamageableWallView::Redraw() {
    Engine::Text3D* label = text.Get();
    if (!label) return;
    if (_currentCount <= 0) {
        label->GetGameObject().SetActive(false);
    } else {
        label->SetText(Corvane::Utils::NumericStringExtensions::ToCachedString(_currentCount));
    }
}

void DamageableWallView::CacheBricksPositions() {
    _cachedPositions.clear();
    for (const Engine::Handle<Engine::Rigidbody>& brick : bricks) {
        const Engine::Rigidbody* body = brick.Get();
        // An empty handle still gets an entry, so that index i here keeps matching brick i in
        // Reset.
        _cachedPositions.push_back(body ? body->GetTransform().LocalPosition() : Engine::Vector3(0.0f));
    }
}

void DamageableWallView::SetPhysicsEnabled(bool enabled) {
    const Engine::Vector3 point = ExplosionPoint();
    for (const Engine::Handle<Engine::Rigidbody>& brick : bricks) {
        Engine::Rigidbody* body = brick.Get();
        if (!body) continue;
        // Kinematic comes off before the blast, because a kinematic body does not respond to an
        // impulse.
        body->SetKinematic(!enabled);
        body->SetUseGravity(enabled);
        if (enabled) {
            body->AddExplosionForce(ExplosionForce, point, ExplosionRadius, ExplosionUpwardsModifier,
                                    Engine::ForceMode::Impulse);
        }
    }
}

void DamageableWallView::Reset() {
    SetPhysicsEnabled(false);
    if (Engine::Collider* trigger = triggerCollider.Get()) trigger->SetEnabled(true);
    // Redraw can hide the label but not show it, so it is switched on here first; a count of 0
    // hides it again below.
    if (Engine::Text3D* label = text.Get()) label->GetGameObject().SetActive(true);
    // The second bound covers a wall that was never cached: its bricks then stay where they are.
    for (size_t i = 0; i < bricks.size() && i < _cachedPositions.size(); ++i) {
        Engine::Rigidbody* body = bricks[i].Get();
        if (!body) continue;
        Engine::Transform& transform = body->GetTransform();
        transform.SetLocalPosition(_cachedPositions[i]);
        transform.SetLocalRotation(Engine::IdentityRotation());
        body->SetVelocity(Engine::Vector3(0.0f));
        body->SetAngularVelocity(Engine::Vector3(0.0f));
    }
    _currentCount = count;
    Redraw();
}

void DamageableWallView::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Bullet")) return;
    // A wall stops every bullet, standing or burst; only a standing one counts the hit.
    if (Bullet* bullet = object.GetComponent<Bullet>()) bullet->Stop();
    // With a count of 2, the second bullet bursts the wall and a third returns here, so the count
    // stays at 0 and the blast is not repeated.
    if (_currentCount <= 0) return;
    --_currentCount;
    Redraw();
    if (_currentCount == 0) {
        SetPhysicsEnabled(true);
        if (Engine::Collider* trigger = triggerCollider.Get()) trigger->SetEnabled(false);
    }
}

WallLevelData DamageableWallView::GetData() const {
    WallLevelData data;
    data.Position = GetTransform().Position();
    data.Rotation = GetTransform().Rotation();
    // The authored count, so a wall already hit is still recorded with its full number.
    data.Count = count;
    return data;
}

void DamageableWallView::OnCloned(const Engine::CloneMap& map) {
    ObstacleView::OnCloned(map);
    // Without the remap the copy would keep the template's handles and act on the template's
    // label, trigger and bricks.
    text = map.Remap(text);
    triggerCollider = map.Remap(triggerCollider);
    for (Engine::Handle<Engine::Rigidbody>& brick : bricks) brick = map.Remap(brick);
}

} // namespace Game
