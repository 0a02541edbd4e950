/*
 * Sizes, places and scales UI canvases and lists the live ones. A canvas registers with the
 * UiSystem in Awake and leaves it in OnDestroy or its destructor. ForceUpdateCanvases gathers the
 * active canvases and runs UpdateCanvas on the sorting roots, which fits a topmost canvas to the
 * screen or its camera, then syncs its rect tree and rebuilds the layout. CanvasScaler supplies
 * the scale factor a topmost canvas uses.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine {

Canvas::Canvas() = default;
// Copies the settings but not _order, which the new canvas receives from its own registration in
// Awake.
Canvas::Canvas(const Canvas& other)
    : Behaviour<Canvas>(other), RenderMode(other.RenderMode), WorldCamera(other.WorldCamera),
      PlaneDistance(other.PlaneDistance), SortingOrder(other.SortingOrder), OverrideSorting(other.OverrideSorting),
      _scaleFactor(other._scaleFactor) {}
Canvas::~Canvas() {
    // TryCurrent is used because the canvas may outlive the UiSystem, in which case there is
    // nothing to leave.
    if (auto* ui = UiSystem::TryCurrent()) ui->UnregisterCanvas(this);
}

void Canvas::Awake() {
    RectTransform::Of(GetGameObject());
    _order = UiSystem::Current().RegisterCanvas(this);
}

void Canvas::OnDestroy() {
    if (auto* ui = UiSystem::TryCurrent()) ui->UnregisterCanvas(this);
}

// UpdateCanvas divides by the factor, so it must stay above zero. NaN fails the comparison and
// also becomes 1e-4.
void Canvas::SetScaleFactor(float factor) { _scaleFactor = factor > 1e-4f ? factor : 1e-4f; }

// The mode and camera come from the topmost canvas, so those set on a nested one have no effect
// here. Null makes PixelSize and UpdateCanvas fall back to the screen, also when the camera is
// missing or inactive.
Camera* Canvas::EventCamera() const {
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    if (root.RenderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = root.WorldCamera.Get();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

bool Canvas::IsSortingRoot() const {
    if (OverrideSorting) return true;
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
}

// Walks all the way up without stopping at the first canvas found, so the topmost one wins; a
// canvas with none above it returns itself.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

Vector2 Canvas::PixelSize() const {
    if (Camera* camera = EventCamera())
        return {static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

RectTransform& Canvas::GetRectTransform() { return RectTransform::Of(GetGameObject()); }

void Canvas::UpdateCanvas() {
    RectTransform& rect = GetRectTransform();
    const Transform* parent = GetTransform().Parent();
    bool isRoot = !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
    if (isRoot) {
        Vector2 pixels = PixelSize();
        // The scaler must run before _scaleFactor is read below, or the size and scale would use
        // the previous factor.
        if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
            SetScaleFactor(scaler->ComputeScaleFactor(pixels));
        float s = _scaleFactor;
        Transform& t = GetTransform();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.5f, 0.5f});
        // The size is in canvas units: 1920x1080 pixels at factor 2 give 960x540 units, and the
        // local scale of 2 brings them back to pixels.
        rect.SetSizeDelta(pixels / s);
        if (Camera* camera = EventCamera()) {
            // Facing the camera at PlaneDistance, scaled so that the canvas fills its view.
            float distance = PlaneDistance;
            // Height of the camera's view at that distance. A field of view of 60 degrees at
            // distance 100 gives about 115.5; with 1080 pixels and factor 1 a unit is then about
            // 0.107, and 1080 units fill the view.
            float worldHeight = 2.0f * distance * std::tan(camera->FieldOfView * 0.5f * 3.14159265f / 180.0f);
            float unit = worldHeight / std::max(pixels.y, 1.0f) * s;
            const Transform& ct = camera->GetTransform();
            t.SetPositionAndRotation(ct.Position() + ct.Forward() * distance, ct.Rotation());
            t.SetLocalScale({unit, unit, unit});
        } else {
            t.SetPositionAndRotation({pixels.x * 0.5f, pixels.y * 0.5f, 0.0f}, IdentityRotation());
            t.SetLocalScale({s, s, s});
        }
    } else {
        // A nested canvas that overrides sorting keeps its own rect and only takes over the root's
        // factor, as it stands at this moment.
        _scaleFactor = RootCanvas().ScaleFactor();
    }
    rect.SyncTree();
    LayoutRebuilder::RebuildTree(rect);
}

void Canvas::ForceUpdateCanvases() {
    auto* ui = UiSystem::TryCurrent();
    if (!ui) {
        LayoutRebuilder::ClearMarks();
        return;
    }
    auto canvases = ui->CanvasLists().Take();
    // Collects the canvases into a separate list first, so the updates do not run while the
    // system's own list is being iterated.
    ActiveCanvases(*canvases);
    for (Canvas* canvas : *canvases)
        if (canvas->IsSortingRoot()) canvas->UpdateCanvas();
    LayoutRebuilder::ClearMarks();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    ActiveCanvases(out);
    return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    if (auto* ui = UiSystem::TryCurrent())
        for (Canvas* c : ui->Canvases())
            if (!c->IsDestroyed() && c->GetGameObject().ActiveInHierarchy() && c->IsEnabled()) out.push_back(c);
}

std::vector<Canvas*> Canvas::SortedRoots() {
    std::vector<Canvas*> roots;
    SortedRoots(roots);
    return roots;
}

void Canvas::SortedRoots(std::vector<Canvas*>& out) {
    out.clear();
    auto* ui = UiSystem::TryCurrent();
    if (!ui) return;
    // The system keeps its canvases in drawing order; this only picks the live sorting roots.
    for (Canvas* c : ui->CanvasesInDrawingOrder())
        if (!c->IsDestroyed() && c->GetGameObject().ActiveInHierarchy() && c->IsEnabled() && c->IsSortingRoot())
            out.push_back(c);
}

UiRect Canvas::SafeArea() {
    if (auto* ui = UiSystem::TryCurrent(); ui && ui->SafeAreaOverride) return *ui->SafeAreaOverride;
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}
void Canvas::SetSafeArea(const UiRect& area) { UiSystem::Current().SafeAreaOverride = area; }
void Canvas::ResetSafeArea() {
    if (auto* ui = UiSystem::TryCurrent()) ui->SafeAreaOverride.reset();
}

// Remembers the last result with every input it was computed from. A new setting that affects the
// factor must join both the comparison and the stored Memo, or a stale result would be returned.
float CanvasScaler::ComputeScaleFactor(const Vector2& screenPixels) const {
    if (_memo && _memo->Mode == ScaleMode && _memo->Reference == ReferenceResolution && _memo->Screen == screenPixels &&
        _memo->Match == MatchWidthOrHeight && _memo->Factor == ScaleFactor)
        return _memo->Result;
    // Stays 1 when a reference or screen side is zero or negative, for which the logarithms below
    // have no usable value.
    float result = 1.0f;
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) {
        result = ScaleFactor;
    } else if (ReferenceResolution.x > 0 && ReferenceResolution.y > 0 && screenPixels.x > 0 && screenPixels.y > 0) {
        // Blending in log space treats doubling and halving as equal and opposite: a screen twice
        // as wide and half as high as the reference gives 1 and -1, so a match of 0.5 yields
        // factor 1, where a plain average of 2 and 0.5 would give 1.25.
        float logWidth = std::log2(screenPixels.x / ReferenceResolution.x);
        float logHeight = std::log2(screenPixels.y / ReferenceResolution.y);
        float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
        result = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    _memo = Memo{ScaleMode, ReferenceResolution, screenPixels, MatchWidthOrHeight, ScaleFactor, result};
    return result;
}

} // namespace Engine
