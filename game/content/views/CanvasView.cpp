/*
 * Gives access to the game canvas: its camera and scale, its tap zone and the order of its layers.
 * A press travels from the tap button's signal through OnButtonPressed to this view's own Pressed,
 * so listeners need not know the button. Each handle is checked before use, so a missing part is
 * skipped.
 */
#include "game/content/views/CanvasView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/content/views/CanvasTapButton.h"
#include "engine/ui/RectTransform.h"

namespace Game {

Engine::Camera* CanvasView::Camera() const {
    const Engine::Canvas* canvas = _canvas.Get();
    // A world camera may be assigned in another render mode too, but it counts only in camera
    // mode.
    if (!canvas || canvas->RenderMode != Engine::CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    return canvas->WorldCamera.Get();
}

float CanvasView::ScaleFactor() const {
    const Engine::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void CanvasView::Start() {
    if (CanvasTapButton* button = _button.Get()) button->Pressed.AddListener(this, &CanvasView::OnButtonPressed);
}

void CanvasView::OnDestroy() {
    // Mirrors Start, so a button that outlives this view does not call into a destroyed object.
    if (CanvasTapButton* button = _button.Get()) button->Pressed.RemoveListener(this, &CanvasView::OnButtonPressed);
}

void CanvasView::ShowButton() {
    if (CanvasTapButton* button = _button.Get()) button->GetGameObject().SetActive(true);
}

void CanvasView::HideButton() {
    if (CanvasTapButton* button = _button.Get()) button->GetGameObject().SetActive(false);
}

bool CanvasView::IsButtonShown() const {
    const CanvasTapButton* button = _button.Get();
    // Looks at the object's own switch only: it stays true when a parent is inactive.
    return button && button->GetGameObject().ActiveSelf();
}

void CanvasView::OrderLayers() {
    int index = 0;
    // The index advances only for layers that exist, so the front has no gaps: without a HUD the
    // health bars get 1 instead of 2.
    auto front = [&index](Engine::Transform& layer) { layer.SetSiblingIndex(index++); };
    if (CanvasTapButton* button = _button.Get()) front(button->GetTransform());
    if (Engine::RectTransform* hud = _hudLayer.Get()) front(hud->GetTransform());
    if (Engine::RectTransform* bars = _healthBarsLayer.Get()) front(bars->GetTransform());
    // Whatever else the canvas holds stays between the health bars and the popups.
    if (Engine::RectTransform* popups = _popupsLayer.Get()) popups->GetTransform().SetAsLastSibling();
    // Each call moves its layer past the ones moved before, so the order of these calls is the
    // drawing order and the loaders, moved last, end on top.
    if (Engine::RectTransform* rewards = _rewardsLayer.Get()) rewards->GetTransform().SetAsLastSibling();
    if (Engine::RectTransform* loaders = _loaderLayer.Get()) loaders->GetTransform().SetAsLastSibling();
}

// Without this, a cloned view would keep pointing at the canvas, button and layers of the
// original.
void CanvasView::OnCloned(const Engine::CloneMap& map) {
    _canvas = map.Remap(_canvas);
    _rectTransform = map.Remap(_rectTransform);
    _button = map.Remap(_button);
    _hudLayer = map.Remap(_hudLayer);
    _healthBarsLayer = map.Remap(_healthBarsLayer);
    _popupsLayer = map.Remap(_popupsLayer);
    _rewardsLayer = map.Remap(_rewardsLayer);
    _loaderLayer = map.Remap(_loaderLayer);
}

} // namespace Game
