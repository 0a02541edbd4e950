#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace Engine

namespace Game {

// The game's main interface canvas, as the world-to-interface conversions see it: its own
// rectangle (the size delta is the canvas size in canvas units), the camera it renders with and
// its current scale factor. None of them changes anything.
class CanvasView : public Engine::Behaviour<CanvasView> {
public:
    // Set when the scene is built.
    Engine::Handle<Engine::Canvas> _canvas;
    Engine::Handle<Engine::RectTransform> _rectTransform;

    CanvasView() = default;
    CanvasView(const CanvasView&) = default;

    Engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    // The world camera the canvas renders with; null for an overlay canvas.
    Engine::Camera* Camera() const;
    // 1 without a canvas.
    float ScaleFactor() const;

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
