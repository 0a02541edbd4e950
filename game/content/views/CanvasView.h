#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace Engine

namespace Game {

class CanvasTapButton;

// The game's main interface canvas, as the world-to-interface conversions see it: its own
// rectangle (the size delta is the canvas size in canvas units), the camera it renders with and
// its current scale factor. It also holds the full-screen tap zone that starts a run: a press
// on it fires Pressed while the zone is shown.
class CanvasView : public Engine::Behaviour<CanvasView> {
public:
    // Set when the scene is built.
    Engine::Handle<Engine::Canvas> _canvas;
    Engine::Handle<Engine::RectTransform> _rectTransform;
    Engine::Handle<CanvasTapButton> _button;
    // The canvas's layers, bottom to top above the tap zone: the HUD, the health bars over the
    // fighting monsters, the popups, the reward flight (the gems a claim in a popup sends to the
    // balance fly over that popup), and the loaders (the asset loader's and the ad loader's
    // overlays), which cover everything. Any of them may be missing.
    Engine::Handle<Engine::RectTransform> _hudLayer;
    Engine::Handle<Engine::RectTransform> _healthBarsLayer;
    Engine::Handle<Engine::RectTransform> _popupsLayer;
    Engine::Handle<Engine::RectTransform> _rewardsLayer;
    Engine::Handle<Engine::RectTransform> _loaderLayer;

    CanvasView() = default;
    CanvasView(const CanvasView&) = default;

    Corvane::Signals::Signal<> Pressed;

    // Activate or deactivate the tap zone's object.
    void ShowButton();
    void HideButton();
    bool IsButtonShown() const;

    Engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    Engine::RectTransform* HudLayer() const { return _hudLayer.Get(); }
    Engine::RectTransform* HealthBarsLayer() const { return _healthBarsLayer.Get(); }
    Engine::RectTransform* PopupsLayer() const { return _popupsLayer.Get(); }
    Engine::RectTransform* RewardsLayer() const { return _rewardsLayer.Get(); }
    Engine::RectTransform* LoaderLayer() const { return _loaderLayer.Get(); }
    // Puts the tap zone and the layers in drawing order (the canvas draws its children in
    // order, and taps go to the topmost): tap zone, HUD, health bars, whatever else the canvas
    // holds, popups, the reward flight, loaders on top.
    void OrderLayers();
    // The world camera the canvas renders with; null for an overlay canvas.
    Engine::Camera* Camera() const;
    // 1 without a canvas.
    float ScaleFactor() const;

    // Wires the tap zone (set after the view is added, so at the start, not at the wake).
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnButtonPressed() { Pressed.Invoke(); }
};

} // namespace Game
