#include "game/content/views/CanvasView.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Game {

Engine::Camera* CanvasView::Camera() const {
    const Engine::Canvas* canvas = _canvas.Get();
    if (!canvas || canvas->RenderMode != Engine::CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    return canvas->WorldCamera.Get();
}

float CanvasView::ScaleFactor() const {
    const Engine::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void CanvasView::OnCloned(const Engine::CloneMap& map) {
    _canvas = map.Remap(_canvas);
    _rectTransform = map.Remap(_rectTransform);
}

} // namespace Game
