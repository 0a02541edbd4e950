/*
 * Measures UI elements and places them in rows or columns. The free functions combine an element's
 * LayoutElement, layout group and graphics into minimum, preferred and flexible sizes.
 * LayoutGroup::SetLayout uses them to size its children, share out spare room and pin each child
 * to the parent's edges, while ContentSizeFitter applies them to its own rectangle. Measuring
 * recurses through nested groups, so working lists are leased from pools instead of being shared.
 */
#include "engine/ui/Layout.h"

#include "engine/core/ScratchPool.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

LayoutElement* ElementOf(const RectTransform& rect) {
    auto* e = rect.GetComponent<LayoutElement>();
    // A disabled element counts as absent, so its sizes and its IgnoreLayout flag have no effect.
    return e && e->IsEnabled() ? e : nullptr;
}

LayoutGroup* GroupOf(const RectTransform& rect) {
    LayoutGroup* found = nullptr;
    rect.GetGameObject().ForEachComponent<LayoutGroup>([&](LayoutGroup& g) {
        if (!found && g.IsEnabled()) found = &g;
    });
    return found;
}

// Working lists of the layout pass, kept from frame to frame (layouts run at every canvas update).
ScratchPool<RectTransform*>& ChildLists() {
    // A pool, not one static list: LayoutPreferredSize can enter another group's PreferredSize
    // while the outer group is still walking its own list.
    static ScratchPool<RectTransform*> pool;
    return pool;
}
ScratchPool<Vector2>& SizeLists() {
    static ScratchPool<Vector2> pool;
    return pool;
}

void LayoutChildren(const RectTransform& rect, std::vector<RectTransform*>& out) {
    const Transform& t = rect.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        // Children that are inactive, have no RectTransform or ignore layout take no room and add
        // no spacing.
        if (!child.ActiveInHierarchy()) continue;
        auto* r = child.GetComponent<RectTransform>();
        if (!r) continue;
        if (auto* e = ElementOf(*r); e && e->IgnoreLayout) continue;
        out.push_back(r);
    }
}

} // namespace

Vector2 LayoutMinSize(const RectTransform& rect) {
    Vector2 size(0.0f);
    if (auto* e = ElementOf(rect)) {
        if (e->MinWidth >= 0) size.x = e->MinWidth;
        if (e->MinHeight >= 0) size.y = e->MinHeight;
    }
    return size;
}

Vector2 LayoutPreferredSize(const RectTransform& rect) {
    Vector2 size(0.0f);
    // An enabled group decides the size alone; graphics on the same object, such as a background,
    // are then not asked.
    if (auto* g = GroupOf(rect)) {
        size = g->PreferredSize();
    } else {
        rect.GetGameObject().ForEachComponent<Graphic>([&](Graphic& graphic) {
            if (graphic.IsEnabled()) size = glm::max(size, graphic.PreferredSize());
        });
    }
    if (auto* e = ElementOf(rect)) {
        if (e->PreferredWidth >= 0) size.x = e->PreferredWidth;
        if (e->PreferredHeight >= 0) size.y = e->PreferredHeight;
    }
    // Each axis is overridden separately and the minimum wins last. Graphics of 80x20 and 50x30
    // give 80x30; PreferredWidth 60 makes it 60x30, and MinWidth 100 makes it 100x30.
    return glm::max(size, LayoutMinSize(rect));
}

Vector2 LayoutFlexibleSize(const RectTransform& rect) {
    Vector2 size(0.0f);
    if (auto* e = ElementOf(rect)) {
        if (e->FlexibleWidth >= 0) size.x = e->FlexibleWidth;
        if (e->FlexibleHeight >= 0) size.y = e->FlexibleHeight;
    }
    return size;
}

Vector2 LayoutGroup::PreferredSize() const {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self) return Vector2(0.0f);
    int along = IsVertical() ? 1 : 0, across = 1 - along;
    bool control[2] = {ChildControlWidth, ChildControlHeight};
    auto lease = ChildLists().Take();
    auto& children = *lease;
    LayoutChildren(*self, children);
    Vector2 total(0.0f);
    for (auto* child : children) {
        Vector2 size = LayoutPreferredSize(*child);
        Vector2 current = child->Size();
        // An axis the group does not control counts with the child's current size, as SetLayout
        // will leave it.
        float a = control[along] ? size[along] : current[along];
        float c = control[across] ? size[across] : current[across];
        total[along] += a;
        total[across] = std::max(total[across], c);
    }
    // The check matters because size() - 1 is unsigned and would wrap on an empty list. Two
    // children 30 and 50 high, 10 apart, with 5 of padding at top and bottom, need 100.
    if (!children.empty()) total[along] += Spacing * static_cast<float>(children.size() - 1);
    total.x += Padding.Left + Padding.Right;
    total.y += Padding.Top + Padding.Bottom;
    return total;
}

void LayoutGroup::SetLayout() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    int along = IsVertical() ? 1 : 0, across = 1 - along;
    bool control[2] = {ChildControlWidth, ChildControlHeight};
    bool expand[2] = {ChildForceExpandWidth, ChildForceExpandHeight};
    auto lease = ChildLists().Take();
    auto& children = *lease;
    LayoutChildren(*self, children);
    if (children.empty()) return;

    Vector2 size = self->Size();
    Vector2 inner(size.x - Padding.Left - Padding.Right, size.y - Padding.Top - Padding.Bottom);
    auto sizeLease = SizeLists().Take();
    auto& sizes = *sizeLease;
    float total = 0.0f, flexible = 0.0f;
    for (auto* child : children) {
        Vector2 preferred = LayoutPreferredSize(*child), current = child->Size();
        Vector2 s(control[0] ? preferred.x : current.x, control[1] ? preferred.y : current.y);
        sizes.push_back(s);
        total += s[along];
        // The weight is the child's flexible size, raised to at least 1 by force expand. Without
        // control along the row it is 0, so the spare room goes to alignment.
        flexible += control[along] ? std::max(LayoutFlexibleSize(*child)[along], expand[along] ? 1.0f : 0.0f) : 0.0f;
    }
    total += Spacing * static_cast<float>(children.size() - 1);
    float extra = inner[along] - total;
    // Spare room goes to flexible children; what is left aligns the row.
    if (extra > 0 && flexible > 0) {
        for (size_t i = 0; i < children.size(); ++i) {
            if (!control[along]) continue;
            float share = std::max(LayoutFlexibleSize(*children[i])[along], expand[along] ? 1.0f : 0.0f);
            // With 120 to spare and weights 1 and 3, the children grow by 30 and 90. The weights
            // must be computed as in the sum above, or the shares would not add up to extra.
            sizes[i][along] += extra * share / flexible;
        }
        extra = 0;
    }
    Vector2 f = AnchorFraction(ChildAlignment);
    // Fractions from the start edge: left for x, top for y.
    float startFraction[2] = {f.x, 1.0f - f.y};
    // When the children overflow, extra is negative and the row starts at the padding. With 40
    // spare, fraction 0.5 and padding 5 it starts at 25.
    float pos = (along == 0 ? Padding.Left : Padding.Top) + std::max(0.0f, extra) * startFraction[along];
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = sizes[i];
        if (control[across] && expand[across]) s[across] = inner[across];
        // Not clamped: a child of 120 in 100 with fraction 0.5 starts 10 before the padding and
        // sticks out equally on both sides.
        float acrossStart = (across == 0 ? Padding.Left : Padding.Top) + (inner[across] - s[across]) * startFraction[across];
        RectTransform& child = *children[i];
        if (along == 0) {
            // This also moves the child's anchors to the left and top edges, so its size no longer
            // depends on the parent's. Positions run rightward or downward from there.
            child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, pos, s.x);
            child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, acrossStart, s.y);
        } else {
            child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, pos, s.y);
            child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, acrossStart, s.x);
        }
        pos += s[along] + Spacing;
    }
}

void ContentSizeFitter::SetLayout() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // Both sizes are read before either axis is resized, so the height used belongs to the width
    // the rectangle had on entry.
    Vector2 preferred = LayoutPreferredSize(*rect), min = LayoutMinSize(*rect);
    if (HorizontalFit != FitMode::Unconstrained)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        HorizontalFit == FitMode::MinSize ? min.x : preferred.x);
    if (VerticalFit != FitMode::Unconstrained)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, VerticalFit == FitMode::MinSize ? min.y : preferred.y);
}

} // namespace Engine
