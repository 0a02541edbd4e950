#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class RectTransform;

// Sizes a layout group reads from a child, overriding what its graphic would like.
// Negative values mean "not set".
class LayoutElement : public Behaviour<LayoutElement> {
public:
    bool IgnoreLayout = false;
    float MinWidth = -1, MinHeight = -1;
    float PreferredWidth = -1, PreferredHeight = -1;
    float FlexibleWidth = -1, FlexibleHeight = -1;
};

struct LayoutPadding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// Places the active children of its rectangle in a row (horizontal) or a column (vertical),
// in child order, Spacing apart, inside the padding, aligned by ChildAlignment. With
// ChildControlWidth/Height the children are sized to their preferred size (stretched to fill
// the rectangle when ChildForceExpand is set); otherwise they keep their size.
class LayoutGroup : public Component {
public:
    LayoutPadding Padding;
    float Spacing = 0.0f;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;

    virtual bool IsVertical() const = 0;
    // Preferred size of the whole row: padding plus the children.
    Vector2 PreferredSize() const;
    // Places the children now.
    void SetLayout();

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
};

class HorizontalLayoutGroup : public Behaviour<HorizontalLayoutGroup, LayoutGroup> {
public:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup, LayoutGroup> {
public:
    bool IsVertical() const override { return true; }
};

// Sizes its own rectangle to the preferred size of its content (a layout group or graphic on
// the same object) along the axes it is set for: a scroll list's content grows with its items.
class ContentSizeFitter : public Behaviour<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void SetLayout();
};

// The size a layout reads from an element: its LayoutElement, else its layout group, else its
// graphics' preferred size (min size: the LayoutElement's or 0).
Vector2 LayoutPreferredSize(const RectTransform& rect);
Vector2 LayoutMinSize(const RectTransform& rect);
Vector2 LayoutFlexibleSize(const RectTransform& rect);

} // namespace Engine
