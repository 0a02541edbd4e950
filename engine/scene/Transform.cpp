/*
 * Places a game object in space and in the hierarchy. Local position, rotation and scale are the
 * source values; the world matrix, its inverse and the world rotation are caches derived from
 * them. Changed() marks the caches of a whole subtree stale, and Refresh() rebuilds them on the
 * next read, parents first. World setters convert their argument to a local value through the
 * parent. The hierarchy methods edit the owning lists, a parent's children or a scene's roots, so
 * moving an object means moving its unique_ptr.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Engine {

void Transform::SetLocalRotation(const Quaternion& rotation) { Assign(_localRotation, glm::normalize(rotation)); }
Vector3 Transform::LocalEulerAngles() const { return Rotation::ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { Assign(_localRotation, Rotation::Euler(degrees)); }

void Transform::Changed() {
    // A stale transform has only stale descendants, since Refresh() of a child refreshes its
    // ancestors first. Stopping here is therefore enough, and repeated changes between two reads
    // don't walk the subtree again. Clearing _stale without refreshing the parent would break this
    // rule.
    if (_stale) return;
    _stale = true;
    _inverseStale = true;
    if (!IsAttached()) return;
    for (auto& child : GetGameObject()._children) child->GetTransform().Changed();
}

void Transform::Refresh() const {
    if (!_stale) return;
    // Scale applies first, then rotation, then translation. With scale 2, no rotation and position
    // (10, 0, 0), the local point (1, 0, 0) becomes (12, 0, 0).
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(Matrix4x4(1.0f), _localScale);
    if (const Transform* parent = Parent()) {
        parent->Refresh();
        _world = parent->_world * local;
        // World rotation is carried as its own quaternion product because the matrix also contains
        // scale. Normalizing keeps rounding errors from building up along deep hierarchies.
        _worldRotation = glm::normalize(parent->_worldRotation * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _stale = false;
    // The inverse is costly and often not needed, so it is only marked here and computed by
    // WorldToLocalMatrix() on demand.
    _inverseStale = true;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Refresh();
    return _world;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    Refresh();
    if (_inverseStale) {
        _worldInverse = glm::inverse(_world);
        _inverseStale = false;
    }
    return _worldInverse;
}

// The local position is expressed in the parent's space, so the parent's matrix is enough and this
// transform's own cache isn't rebuilt.
Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    // Already there (the UI places its canvases at every update): deriving the local value again
    // would only add rounding.
    if (position == Position()) return;
    Transform* parent = Parent();
    Assign(_localPosition, parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    Refresh();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    if (rotation == Rotation()) return;
    Transform* parent = Parent();
    // World rotation is parent * local, so local is inverse(parent) * world. With the parent
    // turned 30 degrees and 90 wanted about the same axis, the local turn is 60.
    Assign(_localRotation, glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation));
}

Vector3 Transform::EulerAngles() const { return Rotation::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Rotation::Euler(degrees)); }

// Multiplies the scales per axis up the chain and ignores rotation, so it is not exact when a
// rotated object sits under an unevenly scaled parent.
Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const { return Rotation() * Vectors::Forward; }
Vector3 Transform::Right() const { return Rotation() * Vectors::Right; }
Vector3 Transform::Up() const { return Rotation() * Vectors::Up; }
void Transform::SetForward(const Vector3& direction) { SetRotation(Rotation::LookRotation(direction, Vectors::Up)); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(LocalToWorldMatrix() * Vector4(point, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(WorldToLocalMatrix() * Vector4(point, 1.0f));
}
// Uses rotation only, so the length is kept; TransformVector also applies scale.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(Rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    // The fourth component 0 leaves out the translation, which a point (1) receives.
    return Vector3(LocalToWorldMatrix() * Vector4(vector, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Vector3(WorldToLocalMatrix() * Vector4(vector, 0.0f));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) SetPosition(Position() + translation);
    else SetPosition(Position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion turn = Rotation::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (relativeTo == Space::Self) SetLocalRotation(_localRotation * turn);
    else SetRotation(turn * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion turn = Rotation::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) SetLocalRotation(_localRotation * turn);
    else SetRotation(turn * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = Rotation::AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back. At (3, 0, 0), half a turn about
    // the up axis through (1, 0, 0) flips the offset from 2 to -2 and ends at (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - Position();
    // Compares the squared distance: closer than about 1e-6 units there is no usable direction,
    // and the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Rotation::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.Position(), worldUp); }

// ---- hierarchy ----------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Checks come first and leave everything untouched when they refuse. Then ownership moves
    // between the lists, the scene and parent links follow, and the local values are derived again
    // if the world placement is to stay. Otherwise the local values are kept and the object moves
    // with its new parent. Setting the present parent again changes nothing, not even the sibling
    // order.
    GameObject& self = GetGameObject();
    if (self.IsDestroyed()) return;
    GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
    if (newParent == self._parent) return;
    if (newParent) {
        if (newParent->IsDestroyed() || newParent->_destroying) {
            Log::Error("SetParent: '" + self.Name() + "' cannot be parented under a destroyed object");
            return;
        }
        // Parenting under a descendant would close a loop of owners. For A > B > C, moving A under
        // C walks C, B, A and stops there.
        for (GameObject* p = newParent; p; p = p->_parent)
            if (p == &self) {
                Log::Error("SetParent: '" + self.Name() + "' cannot be parented under itself or its own descendant");
                return;
            }
    }
    // Read before the links change, since all three depend on the old parent.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();

    auto& from = self._parent ? self._parent->_children : self._scene->_roots;
    std::unique_ptr<GameObject> owned;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == &self) {
            owned = std::move(*it);
            from.erase(it);
            break;
        }
    if (!owned) return;
    if (newParent) {
        // Objects under one parent share its scene, so the whole moved subtree takes it over. A
        // detached object stays in its current scene as a root.
        if (newParent->_scene != self._scene) {
            std::vector<GameObject*> stack{&self};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->_scene = newParent->_scene;
                for (auto& child : g->_children) stack.push_back(child.get());
            }
        }
        newParent->_children.push_back(std::move(owned));
    } else {
        self._scene->_roots.push_back(std::move(owned));
    }
    self._parent = newParent;
    _parentTransform = newParent ? newParent->_transform : nullptr;
    Changed();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = newParent ? newParent->GetTransform().LossyScale() : Vector3(1.0f);
        // An axis where the parent's scale is 0 can't be divided out and keeps the world value.
        // World scale 6 under a parent of 2 gives 3, under 0 it gives 6.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
        // The scale was written directly, so the caches that SetPosition and SetRotation may have
        // rebuilt must be marked again.
        Changed();
    }
    World::Current().RefreshActive(self);
}

Transform& Transform::Root() {
    GameObject* o = &GetGameObject();
    while (o->Parent()) o = o->Parent();
    return o->GetTransform();
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject()._children.size()); }

Transform* Transform::GetChild(int index) const {
    auto& children = GetGameObject()._children;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<size_t>(index)]->GetTransform();
}

// Walks one level of direct children per name and skips empty segments, so "/a//b/" equals "a/b",
// while "" and "/" give null. The first child with a matching name wins without backtracking: if
// only a second "a" holds "b", the result is null. Children being destroyed are passed over.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    size_t start = 0;
    bool any = false;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        start = end + 1;
        if (segment.empty()) {
            if (end == path.size()) break;
            continue;
        }
        any = true;
        const Transform* next = nullptr;
        for (auto& child : current->GetGameObject()._children)
            if (!child->_destroying && child->Name() == segment) {
                next = &child->GetTransform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (end == path.size()) break;
    }
    return any ? const_cast<Transform*>(current) : nullptr;
}

// Also true for the object itself.
bool Transform::IsChildOf(const Transform& parent) const {
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
        if (o == &parent.GetGameObject()) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject& self = GetGameObject();
    auto& list = self._parent ? self._parent->_children : self._scene->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = GetGameObject();
    auto& list = self._parent ? self._parent->_children : self._scene->_roots;
    int current = GetSiblingIndex();
    if (current < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    // The index is the final position. Moving A to 2 in [A, B, C, D] first leaves [B, C, D], then
    // gives [B, C, A, D].
    index = std::clamp(index, 0, last);
    if (index == current) return;
    auto owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// The oversized index is clamped to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    while (ChildCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

} // namespace Engine
