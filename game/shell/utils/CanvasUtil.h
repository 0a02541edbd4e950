#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Camera.h"
#include "game/content/views/CanvasView.h"

namespace Game {

// Conversions between the world, the screen and the game canvas for the on-screen interface
// (the health bars that follow monsters place themselves with WorldToCanvasPosition).
class CanvasUtil {
public:
    CanvasUtil(CanvasView& canvasView, Engine::Camera& camera);

    // Position on the canvas, in canvas units from its centre, of a world point as the game
    // camera sees it. A point behind the camera still gets a position; the second form also
    // tells whether it lies behind, so callers can hide what sits there.
    Engine::Vector2 WorldToCanvasPosition(const Engine::Vector3& position) const;
    Engine::Vector2 WorldToCanvasPosition(const Engine::Vector3& position, bool& isBehindCamera) const;
    // The camera's screen-to-world conversion of (screen x, screen y, distance).
    Engine::Vector3 CanvasToWorldPosition(const Engine::Vector3& position) const;
    // A screen point inside the canvas rectangle, from its lower-left corner; zero when the
    // point cannot be mapped onto the canvas.
    Engine::Vector2 ScreenPointToAnchoredPosition(const Engine::Vector2& screenPoint) const;
    float GetScaleFactor() const;

private:
    CanvasView* _canvasView;
    Engine::Camera* _camera;
};
REFLECT_TYPE(CanvasUtil);

} // namespace Game
