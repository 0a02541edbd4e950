/*
 * Switches the boss between clip animation and physics, and moves it through its rigid bodies.
 * CacheRagdollPositions must run while the bodies are in the wanted rest pose, before the ragdoll
 * is switched on, since switching it off later restores that pose. Component access goes through
 * handles, so a missing part is skipped.
 */
#include "game/run/monsters/BossView.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "framework/extensions/scene/RigidBodyExtension.h"

#include <algorithm>

namespace Game {

void BossView::CacheRagdollPositions() {
    _ragdollTransforms.clear();
    _ragdollPositions.clear();
    _ragdollRotations.clear();
    // A dead body still gets an entry, with a null transform and a neutral pose, so index i means
    // the same body in all the lists.
    for (const auto& body : _ragdollBodies) {
        Engine::Rigidbody* live = body.Get();
        Engine::Transform* transform = live ? &live->GetTransform() : nullptr;
        _ragdollTransforms.emplace_back(transform);
        _ragdollPositions.push_back(transform ? transform->LocalPosition() : Engine::Vector3(0.0f));
        _ragdollRotations.push_back(transform ? transform->LocalRotation() : Engine::IdentityRotation());
    }
}

void BossView::SetRagdollEnabled(bool on) {
    if (Engine::ClipPlayer* player = _clipPlayer.Get()) player->SetEnabled(!on);
    if (Engine::CapsuleCollider* capsule = _collider.Get()) capsule->SetEnabled(!on);
    // True only on the change from on to off. A repeated off call sets the flags again but leaves
    // the pose alone.
    const bool restore = _isRagdollEnabled && !on;
    for (size_t i = 0; i < _ragdollBodies.size(); ++i) {
        Engine::Rigidbody* body = _ragdollBodies[i].Get();
        if (!body) continue;
        body->SetKinematic(!on);
        body->SetUseGravity(on);
        // With nothing cached, the bodies still change mode but keep the pose they fell into.
        if (!restore || i >= _ragdollTransforms.size()) continue;
        Engine::Transform* transform = _ragdollTransforms[i].Get();
        if (!transform) continue;
        transform->SetLocalPosition(_ragdollPositions[i]);
        transform->SetLocalRotation(_ragdollRotations[i]);
        body->SetVelocity(Engine::Vector3(0.0f));
        body->SetAngularVelocity(Engine::Vector3(0.0f));
        // The body is given the world pose that follows from the restored local one, so physics
        // and transform agree. That pose depends on the parents, so it reflects those restored
        // earlier in the list.
        body->SetPosition(transform->Position());
        body->SetRotation(transform->Rotation());
    }
    _isRagdollEnabled = on;
}

void BossView::SetVelocity(const Engine::Vector3& velocity) {
    // The bound handles short lists: with one body only that one is set, with none the loop does
    // not run.
    for (size_t i = 0; i < std::min<size_t>(2, _ragdollBodies.size()); ++i)
        if (Engine::Rigidbody* body = _ragdollBodies[i].Get()) body->SetVelocity(velocity);
}

void BossView::SetPosition(const Engine::Vector3& position) {
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetPosition(position);
}

void BossView::MovePosition(const Engine::Vector3& offset) {
    // The offset is added to the body's own position in world axes, so the boss's rotation does
    // not turn it.
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetPosition(body->Position() + offset);
}

void BossView::SetRotation(float yaw) {
    if (Engine::Rigidbody* body = _rigidbody.Get()) Corvane::Extensions::RigidBodyExtension::SetRotationY(*body, yaw);
}

void BossView::SetMaterials(std::vector<std::shared_ptr<Engine::Material>> materials) {
    if (Engine::Renderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterials(std::move(materials));
}

// Copied handles still point at the source's components; without remapping, a clone would drive
// the original boss. The cached positions and rotations are plain local values and need no change.
void BossView::OnCloned(const Engine::CloneMap& map) {
    _rigidbody = map.Remap(_rigidbody);
    _collider = map.Remap(_collider);
    _clipPlayer = map.Remap(_clipPlayer);
    _chestBody = map.Remap(_chestBody);
    for (auto& body : _ragdollBodies) body = map.Remap(body);
    _meshRenderer = map.Remap(_meshRenderer);
    for (auto& transform : _ragdollTransforms) transform = map.Remap(transform);
}

} // namespace Game
