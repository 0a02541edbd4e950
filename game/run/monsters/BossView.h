#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace Engine {
class CapsuleCollider;
class ClipPlayer;
class Material;
class Renderer;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Game {

// The finish boss with its ragdoll: animated by its clip player until the ragdoll takes over,
// then thrown by its bodies. Only the boss flight uses it, and that never runs in play.
class BossView : public Engine::Behaviour<BossView> {
public:
    // Set when the rig is built.
    Engine::Handle<Engine::Rigidbody> _rigidbody;
    Engine::Handle<Engine::CapsuleCollider> _collider;
    Engine::Handle<Engine::ClipPlayer> _clipPlayer;
    Engine::Handle<Engine::Rigidbody> _chestBody;
    std::vector<Engine::Handle<Engine::Rigidbody>> _ragdollBodies;
    Engine::Handle<Engine::Renderer> _meshRenderer;

    BossView() = default;
    BossView(const BossView&) = default;

    Engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    Engine::ClipPlayer* ClipPlayer() const { return _clipPlayer.Get(); }
    Engine::Rigidbody* ChestBody() const { return _chestBody.Get(); }
    bool IsRagdollEnabled() const { return _isRagdollEnabled; }

    // Remembers each ragdoll body's transform and local pose.
    void CacheRagdollPositions();
    // On: the clip player and the capsule off, the bodies dynamic under gravity. Off: the other
    // way round; coming from on, each body is put back into its cached local pose at rest.
    void SetRagdollEnabled(bool on);
    // The velocity of the first two ragdoll bodies.
    void SetVelocity(const Engine::Vector3& velocity);
    void SetPosition(const Engine::Vector3& position);
    void MovePosition(const Engine::Vector3& offset);
    // Yaw in degrees.
    void SetRotation(float yaw);
    void SetMaterials(std::vector<std::shared_ptr<Engine::Material>> materials);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Engine::Handle<Engine::Transform>> _ragdollTransforms;
    std::vector<Engine::Vector3> _ragdollPositions;
    std::vector<Engine::Quaternion> _ragdollRotations;
    bool _isRagdollEnabled = false;
};

} // namespace Game
