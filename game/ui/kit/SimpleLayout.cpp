/*
 * Lays children out in two passes over the same list: the first adds up their sizes along the
 * chosen axis, the second walks a running inset and pins each child to the leading edge. Both
 * passes must skip the same children, or the centring would not match what is placed.
 */
#include "game/ui/kit/SimpleLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void SimpleLayout::Redraw() {
    const int axis = GetAxis();
    auto along = [axis](const Engine::Vector2& v) { return axis == 0 ? v.x : v.y; };
    float total = 0.0f;
    for (const auto& handle : _children) {
        Engine::RectTransform* child = handle.Get();
        if (!child || !child->GetGameObject().ActiveSelf()) continue;
        total += _spacing + along(child->SizeDelta());
    }
    // Each counted child added one gap, one more than lies between them: sizes 100 and 50 with
    // spacing 10 sum to 170, less 10 is 160.
    _totalSize = total - _spacing;
    Engine::RectTransform* rect = _rectTransform.Get();
    float size = rect ? along(rect->Rect().Size()) : 0.0f;
    int row = static_cast<int>(_childAlignment) / 3;
    // With size 400, length 160 and row 1, the inset is 240 x 1 x 0.5 = 120.
    float inset = (size - _totalSize) * static_cast<float>(row) * 0.5f;
    auto edge = axis == 0 ? Engine::RectTransform::Edge::Left : Engine::RectTransform::Edge::Top;
    for (const auto& handle : _children) {
        Engine::RectTransform* child = handle.Get();
        if (!child || !child->GetGameObject().ActiveSelf()) continue;
        float childSize = along(child->SizeDelta());
        child->SetInsetAndSizeFromParentEdge(edge, inset, childSize);
        inset += childSize + _spacing;
    }
}

void SimpleLayout::OnCloned(const Engine::CloneMap& map) {
    _rectTransform = map.Remap(_rectTransform);
    for (auto& child : _children) child = map.Remap(child);
}

} // namespace Game
