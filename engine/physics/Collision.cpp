/*
 * Builds what a collision callback receives and answers questions about the other side through its
 * collider. Only a pointer to that collider is stored, so body, object and transform are looked up
 * at the call.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Collision::Collision(Collider& other, std::vector<ContactPoint> contacts, const Vector3& relativeVelocity,
                     const Vector3& impulse)
    : _other(&other), _contacts(std::move(contacts)), _relativeVelocity(relativeVelocity), _impulse(impulse) {}

Rigidbody* Collision::GetRigidbody() const { return _other->AttachedRigidbody(); }
GameObject& Collision::GetGameObject() const { return _other->GetGameObject(); }
Transform& Collision::GetTransform() const { return _other->GetTransform(); }

} // namespace Engine
