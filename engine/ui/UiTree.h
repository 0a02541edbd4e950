#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace Engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

// A graphic of a canvas in drawing order, with what its ancestors give it.
struct UiTreeEntry {
    Graphic* Target = nullptr;
    float Alpha = 1.0f;          // product of the canvas groups above
    bool BlocksRaycasts = true;  // no group above switches raycasts off
    std::optional<UiRect> Clip;  // screen-space clip of the masks above
};

// The walk shared by drawing and hit-testing, so that the pointer hits what the player sees:
// depth first from the canvas in child order (a parent under its children), skipping inactive
// objects, disabled graphics and nested canvases that sort on their own.
class UiTree {
public:
    static std::vector<UiTreeEntry> Collect(Canvas& canvas);
    // The same into a list the caller keeps (cleared first).
    static void Collect(Canvas& canvas, std::vector<UiTreeEntry>& out);
    // Screen-space box of a rectangle's corners.
    static UiRect ScreenBounds(const RectTransform& rect, const Camera* camera);
};

struct RaycastResult {
    GameObject* Object = nullptr;
    Graphic* Target = nullptr;
    Canvas* TargetCanvas = nullptr;
    const Camera* EventCamera = nullptr;
    int SortingOrder = 0;
    int Depth = 0; // position in its canvas' drawing order
};

// The raycast targets under a screen point, the top one first (higher canvases first, then later
// drawn graphics first).
std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
// The same into a list the caller keeps (cleared first).
void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& hits);

} // namespace Engine
