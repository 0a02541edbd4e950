#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two solid colliders touch, as seen by the receiver of the callback.
struct ContactPoint {
    Vector3 Point{0.0f};
    Vector3 Normal{0.0f};   // from the other collider towards this one
    float Separation = 0.0f; // negative while they overlap
    Collider* ThisCollider = nullptr;
    Collider* OtherCollider = nullptr;
};

// What OnCollisionEnter / Stay / Exit receive: the other side of a solid contact. Valid during
// the callback only; keep a Handle to anything needed later.
class Collision {
public:
    Collision(Collider& other, std::vector<ContactPoint> contacts, const Vector3& relativeVelocity,
              const Vector3& impulse);

    Collider& GetCollider() const { return *_other; }
    // The other collider's body, or null when it is static.
    Rigidbody* GetRigidbody() const;
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    const std::vector<ContactPoint>& Contacts() const { return _contacts; }
    int ContactCount() const { return static_cast<int>(_contacts.size()); }
    const ContactPoint& GetContact(int index) const { return _contacts.at(static_cast<size_t>(index)); }
    // The other's velocity minus this one's, before the step that found the contact.
    const Vector3& RelativeVelocity() const { return _relativeVelocity; }
    // The impulse the step applied to this side to separate the two (zero on exit).
    const Vector3& Impulse() const { return _impulse; }

private:
    friend class PhysicsScene; // takes the contact list back for the next callback
    Collider* _other;
    std::vector<ContactPoint> _contacts;
    Vector3 _relativeVelocity;
    Vector3 _impulse;
};

} // namespace Engine
