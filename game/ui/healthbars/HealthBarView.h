#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Game {

// The health-bar widget over a monster on the canvas: a green bar filled to the health left and a
// red bar filled to the health lost.
class HealthBarView : public Engine::Behaviour<HealthBarView> {
public:
    // Set when the template is built.
    Engine::Handle<Engine::Image> _greenBar;
    Engine::Handle<Engine::Image> _redBar;
    Engine::Handle<Engine::RectTransform> _rectTransform;

    HealthBarView() = default;
    HealthBarView(const HealthBarView&) = default;

    void SetWidth(float width);
    // Green in the colour, filled to the value; red filled to the rest.
    void SetValue(float value, const Engine::Color& color);
    void SetAlpha(float alpha);

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
