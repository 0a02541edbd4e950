/*
 * Flattens the object tree under a canvas into a list of graphics in drawing order, each with the
 * alpha, raycast blocking and clip its ancestors give it. Collect seeds the walk with the groups
 * above the canvas, and the recursive walk then narrows that state level by level. RaycastAll
 * reads the same lists backwards, canvas by canvas, so the hit on top comes first. Its working
 * lists come from the UI system's pools, and without a UI system there are no hits.
 */
#include "engine/ui/UiTree.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine {

namespace {

// What an object hands down to its children. No Clip means unclipped, which is different from a
// clip of zero size.
struct WalkState {
    float Alpha = 1.0f;
    bool Blocks = true;
    std::optional<UiRect> Clip;
};

UiRect Intersect(const UiRect& a, const UiRect& b) {
    float x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    float x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
    // Boxes that do not overlap give a zero size, not a negative one: x 0..10 against x 20..30
    // gives X 20 and width 0. Overlapping 0..100 and 60..160 gives X 60 and width 40.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The state comes by reference and each level builds its own copy once: passing it by value
// made every call re-read, through a wide load, what narrow stores had just written.
void Walk(GameObject& object, const Canvas& root, const Camera* camera, const WalkState& above,
          std::vector<UiTreeEntry>& out) {
    if (!object.ActiveInHierarchy()) return;
    // A canvas that sorts on its own ends this branch, children included. The test against root
    // lets such a canvas be walked when it is itself the start; without it, its list would be
    // empty.
    if (auto* nested = object.GetComponent<Canvas>(); nested && nested != &root && nested->IsEnabled() &&
                                                      nested->OverrideSorting)
        return;
    bool ignoreParents = false;
    float alpha = 1.0f;
    bool blocks = true;
    // Several groups on one object combine: alphas of 0.5 and 0.5 make 0.25, and a single group
    // that does not block, or that ignores its parents, decides for all of them.
    object.ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
        if (!group.IsEnabled()) return;
        alpha *= group.Alpha;
        blocks = blocks && group.BlocksRaycasts;
        ignoreParents = ignoreParents || group.IgnoreParentGroups;
    });
    WalkState state = above;
    // With 0.5 from above and 0.8 here the result is 0.4, or 0.8 when parents are ignored.
    // Ignoring parents leaves the inherited clip in place.
    if (ignoreParents) {
        state.Alpha = alpha;
        state.Blocks = blocks;
    } else {
        state.Alpha *= alpha;
        state.Blocks = state.Blocks && blocks;
    }
    // Set before the graphics are listed, so a mask also clips graphics on its own object. The box
    // is aligned to the screen, so a rotated mask clips to its bounding box.
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->IsEnabled()) {
        UiRect box = UiTree::ScreenBounds(RectTransform::Of(object), camera);
        state.Clip = state.Clip ? Intersect(*state.Clip, box) : box;
    }
    // Listed before the children are visited, which puts a parent's graphics underneath theirs.
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        if (!g.IsEnabled()) return;
        UiTreeEntry& entry = out.emplace_back();
        entry.Target = &g;
        entry.Alpha = state.Alpha;
        entry.BlocksRaycasts = state.Blocks;
        entry.Clip = state.Clip;
    });
    for (auto& child : object.Children()) Walk(*child, root, camera, state, out);
}

} // namespace

std::vector<UiTreeEntry> UiTree::Collect(Canvas& canvas) {
    std::vector<UiTreeEntry> out;
    Collect(canvas, out);
    return out;
}

void UiTree::Collect(Canvas& canvas, std::vector<UiTreeEntry>& out) {
    out.clear();
    WalkState state;
    // Groups above a nested canvas still count for it.
    if (Transform* parent = canvas.GetTransform().Parent()) {
        auto inherited = CanvasGroup::Effective(parent->GetGameObject());
        state.Alpha = inherited.Alpha;
        state.Blocks = inherited.BlocksRaycasts;
    }
    Walk(canvas.GetGameObject(), canvas, canvas.EventCamera(), state, out);
}

UiRect UiTree::ScreenBounds(const RectTransform& rect, const Camera* camera) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Seeded the wrong way round so that the first corner replaces both. A rotated rectangle gets
    // a larger box: a square of side 10 turned by 45 degrees measures about 14.1 across.
    Vector2 min(1e30f), max(-1e30f);
    for (auto& c : corners) {
        Vector2 s = RectTransform::WorldToScreenPoint(camera, c);
        min = glm::min(min, s);
        max = glm::max(max, s);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits;
}

void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& hits) {
    hits.clear();
    UiSystem* ui = UiSystem::TryCurrent();
    if (!ui) return;
    auto rootLease = ui->CanvasLists().Take();
    auto entryLease = ui->EntryLists().Take();
    auto& roots = *rootLease;
    auto& entries = *entryLease;
    Canvas::SortedRoots(roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas& canvas = **it;
        const Camera* camera = canvas.EventCamera();
        UiTree::Collect(canvas, entries);
        // Counts down without letting the unsigned index pass below zero inside the loop: three
        // entries give 2, 1, 0, and an empty list gives no pass.
        for (size_t i = entries.size(); i-- > 0;) {
            const auto& e = entries[i];
            Graphic& g = *e.Target;
            // The flags are checked before the costlier geometry. The entry's alpha is not tested
            // here, so fading a group does not by itself stop hits.
            if (!g.RaycastTarget || !e.BlocksRaycasts) continue;
            if (e.Clip && !e.Clip->Contains(screenPoint)) continue;
            Vector2 local;
            const RectTransform& rect = g.GetRectTransform();
            if (!RectTransform::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) continue;
            // The clip is tested in screen space but the rectangle in its own space, so a rotated
            // graphic is hit by its true shape. The graphic itself has the last word.
            if (!rect.Rect().Contains(local) || !g.IsRaycastLocationValid(local)) continue;
            hits.push_back({&g.GetGameObject(), &g, &canvas, camera, canvas.SortingOrder, static_cast<int>(i)});
        }
    }
}

} // namespace Engine
