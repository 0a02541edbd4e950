#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace Engine {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree: it sizes its RectTransform to the screen (in canvas units: screen pixels
// divided by the scale factor) and draws its subtree over the 3D scene.
//
// Overlay canvases live in screen space: their world coordinates are screen pixels, origin at
// the lower-left corner, y up. Camera canvases stand PlaneDistance in front of their camera,
// facing it and filling its view; without a camera they behave as overlays.
//
// Canvases draw in ascending SortingOrder (the game: HUD < health bars < popups < loader
// overlays); equal orders in creation order. A canvas under another canvas is part of it unless
// OverrideSorting is set, which makes it draw at its own SortingOrder.
class Canvas : public Behaviour<Canvas> {
public:
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Camera> WorldCamera;
    float PlaneDistance = 100.0f;
    int SortingOrder = 0;
    bool OverrideSorting = false;

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    void Awake() override;
    void OnDestroy() override;

    // Canvas pixels per canvas unit, set by a CanvasScaler on the same object (1 without one).
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    // The camera that sees this canvas: null for overlays (and camera canvases without a camera).
    Camera* EventCamera() const;
    // The canvas that draws this one: itself when it is a root or overrides sorting.
    bool IsSortingRoot() const;
    Canvas& RootCanvas();
    // Screen pixels this canvas covers.
    Vector2 PixelSize() const;
    RectTransform& GetRectTransform();

    // Sizes and places the root rectangle (scaler first), then lays out its tree.
    void UpdateCanvas();

    // Brings every canvas up to date now: scalers, root rectangles, layouts, rectangle positions.
    // Runs by itself before input handling and drawing each frame.
    static void ForceUpdateCanvases();
    // Every canvas whose object is active in the hierarchy, in creation order.
    static std::vector<Canvas*> ActiveCanvases();
    // Sorting roots in drawing order (bottom first).
    static std::vector<Canvas*> SortedRoots();
    // The same into a list the caller keeps (cleared first): no allocation once it is large enough.
    static void ActiveCanvases(std::vector<Canvas*>& out);
    static void SortedRoots(std::vector<Canvas*>& out);

    // The part of the screen free of notches and system bars, in pixels; the whole screen
    // unless a platform layer sets it.
    static UiRect SafeArea();
    static void SetSafeArea(const UiRect& area);
    static void ResetSafeArea();

private:
    friend class UiSystem;

    float _scaleFactor = 1.0f;
    int64_t _order = 0;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales its canvas so that the layout authored for ReferenceResolution fills any screen:
// the factor is interpolated in log space between the width ratio (Match 0) and the height
// ratio (Match 1), so that a 540x960 window shows a 1080x1920 layout at half size.
class CanvasScaler : public Behaviour<CanvasScaler> {
public:
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.0f;
    // Used in ConstantPixelSize mode.
    float ScaleFactor = 1.0f;

    float ComputeScaleFactor(const Vector2& screenPixels) const;

private:
    // The last answer and what it was worked out from (canvases update twice a frame).
    struct Memo {
        CanvasScaleMode Mode;
        Vector2 Reference, Screen;
        float Match, Factor, Result;
    };
    mutable std::optional<Memo> _memo;
};

} // namespace Engine
