/*
 * Edits single axes of a rigid body's position and rotation. Two helpers do the work: they read
 * the current value from the body, let a small lambda change a copy, and write the whole value
 * back. Rotation edits take a detour through Euler angles, so they convert in both directions.
 * Nothing is cached between calls, so each edit builds on what the body reports at that moment.
 */
#include "framework/extensions/scene/RigidBodyExtension.h"

#include "engine/math/Rotation.h"

namespace Corvane::Extensions {

namespace {

// The edit receives the copy by reference; the body changes in the one SetPosition call, however
// many axes the edit touches.
void ChangePosition(Engine::Rigidbody& body, auto edit) {
    Engine::Vector3 position = body.Position();
    edit(position);
    body.SetPosition(position);
}

// The three angles are derived from the stored rotation, and different triples can describe the
// same rotation. The axes left alone may therefore read differently from the numbers set earlier;
// where all three angles are known, SetRotation avoids the read.
void ChangeEuler(Engine::Rigidbody& body, auto edit) {
    Engine::Vector3 euler = Engine::Rotation::ToEuler(body.Rotation());
    edit(euler);
    body.SetRotation(Engine::Rotation::Euler(euler));
}

} // namespace

void RigidBodyExtension::SetX(Engine::Rigidbody& b, float x) { ChangePosition(b, [&](auto& v) { v.x = x; }); }
void RigidBodyExtension::SetY(Engine::Rigidbody& b, float y) { ChangePosition(b, [&](auto& v) { v.y = y; }); }
void RigidBodyExtension::SetZ(Engine::Rigidbody& b, float z) { ChangePosition(b, [&](auto& v) { v.z = z; }); }
// Both axes go into one write, so the body never stands at the new x with the old y.
void RigidBodyExtension::SetXY(Engine::Rigidbody& b, float x, float y) {
    ChangePosition(b, [&](auto& v) { v.x = x; v.y = y; });
}
void RigidBodyExtension::SetXZ(Engine::Rigidbody& b, float x, float z) {
    ChangePosition(b, [&](auto& v) { v.x = x; v.z = z; });
}
// Offsets run along the world axes, whatever way the body is turned: x 3 plus -5 gives -2.
void RigidBodyExtension::AddX(Engine::Rigidbody& b, float x) { ChangePosition(b, [&](auto& v) { v.x += x; }); }
void RigidBodyExtension::AddY(Engine::Rigidbody& b, float y) { ChangePosition(b, [&](auto& v) { v.y += y; }); }
void RigidBodyExtension::AddZ(Engine::Rigidbody& b, float z) { ChangePosition(b, [&](auto& v) { v.z += z; }); }
void RigidBodyExtension::AddXY(Engine::Rigidbody& b, float x, float y) {
    ChangePosition(b, [&](auto& v) { v.x += x; v.y += y; });
}

// Replaces all three angles without reading the old rotation, so nothing of it carries over.
void RigidBodyExtension::SetRotation(Engine::Rigidbody& b, const Engine::Vector3& rotation) {
    b.SetRotation(Engine::Rotation::Euler(rotation));
}
void RigidBodyExtension::SetRotation(Engine::Rigidbody& b, float x, float y, float z) {
    b.SetRotation(Engine::Rotation::Euler(x, y, z));
}
void RigidBodyExtension::SetRotationX(Engine::Rigidbody& b, float x) { ChangeEuler(b, [&](auto& v) { v.x = x; }); }
void RigidBodyExtension::SetRotationY(Engine::Rigidbody& b, float y) { ChangeEuler(b, [&](auto& v) { v.y = y; }); }
void RigidBodyExtension::SetRotationZ(Engine::Rigidbody& b, float z) { ChangeEuler(b, [&](auto& v) { v.z = z; }); }
void RigidBodyExtension::SetRotationXY(Engine::Rigidbody& b, float x, float y) {
    ChangeEuler(b, [&](auto& v) { v.x = x; v.y = y; });
}
// The sum is not wrapped here: a read angle of 350 plus 20 is passed on as 370, the same turn as
// 10.
void RigidBodyExtension::AddRotationX(Engine::Rigidbody& b, float x) { ChangeEuler(b, [&](auto& v) { v.x += x; }); }
void RigidBodyExtension::AddRotationY(Engine::Rigidbody& b, float y) { ChangeEuler(b, [&](auto& v) { v.y += y; }); }
void RigidBodyExtension::AddRotationZ(Engine::Rigidbody& b, float z) { ChangeEuler(b, [&](auto& v) { v.z += z; }); }

Engine::Vector3 RigidBodyExtension::GetRotation(const Engine::Rigidbody& b) { return Engine::Rotation::ToEuler(b.Rotation()); }
// The single-axis getters convert the full rotation per call; when several axes are needed, one
// GetRotation call does that work once.
float RigidBodyExtension::GetRotationX(const Engine::Rigidbody& b) { return GetRotation(b).x; }
float RigidBodyExtension::GetRotationY(const Engine::Rigidbody& b) { return GetRotation(b).y; }
float RigidBodyExtension::GetRotationZ(const Engine::Rigidbody& b) { return GetRotation(b).z; }

} // namespace Corvane::Extensions
