/*
 * Maps points between the world, the screen and the canvas by combining the camera's projection
 * with the canvas rectangle. Both objects are held as plain pointers, so they must outlive this
 * helper.
 */
#include "game/shell/utils/CanvasUtil.h"

#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/content/views/CanvasView.h"

namespace Game {

CanvasUtil::CanvasUtil(CanvasView& canvasView, Engine::Camera& camera) : _canvasView(&canvasView), _camera(&camera) {}

Engine::Vector2 CanvasUtil::WorldToCanvasPosition(const Engine::Vector3& position) const {
    bool behind = false;
    return WorldToCanvasPosition(position, behind);
}

Engine::Vector2 CanvasUtil::WorldToCanvasPosition(const Engine::Vector3& position, bool& isBehindCamera) const {
    const Engine::RectTransform* rect = _canvasView->RectTransform();
    const Engine::Vector2 size = rect ? rect->SizeDelta() : Engine::Vector2(0.0f);
    const Engine::Vector3 viewport = _camera->WorldToViewportPoint(position);
    isBehindCamera = viewport.z < 0.0f;
    // Scales the viewport fraction to the canvas size, then moves the origin to the centre: on a
    // canvas 1000 wide, viewport x 0.75 gives 750 - 500 = 250. Without a rectangle the size is
    // zero, and so is the result.
    return {size.x * viewport.x - size.x * 0.5f, size.y * viewport.y - size.y * 0.5f};
}

Engine::Vector3 CanvasUtil::CanvasToWorldPosition(const Engine::Vector3& position) const {
    return _camera->ScreenToWorldPoint(position);
}

Engine::Vector2 CanvasUtil::ScreenPointToAnchoredPosition(const Engine::Vector2& screenPoint) const {
    const Engine::RectTransform* rect = _canvasView->RectTransform();
    if (!rect) return Engine::Vector2(0.0f);
    Engine::Vector2 local(0.0f);
    if (!Engine::RectTransform::ScreenPointToLocalPointInRectangle(*rect, screenPoint, _canvasView->Camera(), local)) {
        return Engine::Vector2(0.0f);
    }
    // The local point is relative to the pivot. With pivot 0.5 and width 1000, local x -500
    // becomes 0.
    return local + rect->Pivot() * rect->Rect().Size();
}

float CanvasUtil::GetScaleFactor() const { return _canvasView->ScaleFactor(); }

} // namespace Game
