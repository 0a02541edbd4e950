/*
 * Keeps a list of handles to the copies and reuses them between redraws. Redraw first brings the
 * list to the wanted length through MatchItemsCount, then moves each copy to its place on the
 * spline; Clear is also the recovery path when a copy has vanished.
 */
#include "framework/splines/SplineDecorator.h"

#include "engine/scene/GameObject.h"

namespace Corvane::Splines::Components {

using Engine::Transform;
using Engine::Vector3;

// The item list is left out on purpose of ownership: shared handles would let one decorator move
// or destroy the other's copies.
SplineDecorator::SplineDecorator(const SplineDecorator& other)
    : Engine::Behaviour<SplineDecorator>(other), _spline(other._spline), _prefab(other._prefab),
      _frequency(other._frequency), _lookForward(other._lookForward), _realtimeMode(other._realtimeMode) {}

void SplineDecorator::Start() {
    if (!_realtimeMode) Redraw();
}

void SplineDecorator::Redraw() {
    BezierSpline* spline = _spline.Get();
    if (_frequency <= 0 || !_prefab || !spline) return;
    MatchItemsCount();

    // An open spline puts the last copy at t = 1, but on a loop that is the start again. Five
    // copies step by 0.25 when open and 0.2 when looped; a single copy avoids division by zero.
    const int divisor = spline->Loop() ? _frequency : (_frequency == 1 ? 1 : _frequency - 1);
    const Transform& self = GetTransform();
    for (size_t a = 0; a < _items.size(); ++a) {
        Transform& item = *_items[a];
        const float t = static_cast<float>(a) / static_cast<float>(divisor);
        const Vector3 position = spline->GetPoint(t);
        item.SetLocalPosition(self.InverseTransformPoint(position));
        if (_lookForward) item.LookAt(position + spline->GetDirection(t));
    }
}

void SplineDecorator::MatchItemsCount() {
    // One dead handle discards the whole set, so the list holds live copies when Redraw
    // dereferences it.
    for (const auto& item : _items) {
        if (!item) {
            Clear();
            break;
        }
    }
    Transform& self = GetTransform();
    while (static_cast<int>(_items.size()) < _frequency) {
        Engine::GameObject* copy = Engine::Object::Instantiate(_prefab->GetGameObject(), &self);
        if (!copy) break;
        copy->SetTag(UnselectableTag);
        _items.emplace_back(&copy->GetTransform());
    }
    while (static_cast<int>(_items.size()) > _frequency) {
        Engine::Handle<Transform> last = _items.back();
        _items.pop_back();
        if (last) Engine::Object::DestroyImmediate(&last->GetGameObject());
    }
}

void SplineDecorator::Clear() {
    const Transform& self = GetTransform();
    const Transform* prefab = _prefab.Get();
    // Children are gathered first because destroying them while walking by index would shift the
    // list. Handles let the later loop skip any already gone.
    std::vector<Engine::Handle<Engine::GameObject>> children;
    for (int i = 0; i < self.ChildCount(); ++i) {
        Transform* child = self.GetChild(i);
        // A template kept below the decorator is authored data, not a copy.
        if (prefab && prefab->IsChildOf(*child)) continue;
        children.emplace_back(&child->GetGameObject());
    }
    for (const auto& child : children)
        if (child) Engine::Object::DestroyImmediate(child.Get());
    _items.clear();
}

} // namespace Corvane::Splines::Components
