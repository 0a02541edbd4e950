#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Image;
}

namespace Game {

// The full-screen cover of level switches: one image over the whole canvas.
class TransitionView : public Engine::Behaviour<TransitionView> {
public:
    Engine::Handle<Engine::Image> _image;

    TransitionView() = default;
    TransitionView(const TransitionView&) = default;

    void SetColor(const Engine::Color& color);
    // Keeps the colour, sets its alpha.
    void SetAlpha(float alpha);
    Engine::Color GetColor() const;

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
