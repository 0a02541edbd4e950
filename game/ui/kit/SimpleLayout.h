#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace Engine {
class RectTransform;
}

namespace Game {

// Places the active children of a rectangle in one row (Horizontal) or column (Vertical), in
// list order, `_spacing` apart. The row starts at (size - row length) x fraction from the left
// (or top) edge, the fraction read from the anchor's row: upper 0, middle 0.5, lower 1, for
// either axis. Inactive children keep their place.
class SimpleLayout : public Engine::Behaviour<SimpleLayout> {
public:
    enum class Alignment { Vertical = 0, Horizontal = 1 };

    SimpleLayout() = default;
    SimpleLayout(const SimpleLayout&) = default;

    // Set when the view is built (the editor's fields).
    Alignment _alignment = Alignment::Vertical;
    Engine::TextAnchor _childAlignment = Engine::TextAnchor::MiddleCenter;
    Engine::Handle<Engine::RectTransform> _rectTransform;
    std::vector<Engine::Handle<Engine::RectTransform>> _children;
    float _spacing = 0.0f;

    void Redraw();
    // 0 for Horizontal, 1 for Vertical.
    int GetAxis() const { return _alignment == Alignment::Horizontal ? 0 : 1; }
    float TotalSize() const { return _totalSize; }

    void OnCloned(const Engine::CloneMap& map) override;

private:
    float _totalSize = 0.0f;
};

} // namespace Game
