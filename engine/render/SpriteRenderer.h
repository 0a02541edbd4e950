#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace Engine {

// A sprite in the world, in its object's xy plane (facing -z), sized by its pixels per unit,
// alpha-blended.
class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer> {
public:
    std::shared_ptr<Engine::Sprite> Sprite;
    Engine::Color Color = Engine::Color::White();
    bool FlipX = false;
    bool FlipY = false;

    void Collect(RenderFrame& frame) override;
    Bounds WorldBounds() const override;
};

} // namespace Engine
