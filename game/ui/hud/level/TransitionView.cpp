/*
 * Tints the cover image and changes its opacity, with the image itself as the only store of the
 * colour.
 */
#include "game/ui/hud/level/TransitionView.h"

#include "engine/ui/Image.h"

namespace Game {

void TransitionView::SetColor(const Engine::Color& color) {
    if (Engine::Image* image = _image.Get()) image->SetColor(color);
}

// Reads the current colour back and replaces only its alpha, so a SetColor made afterwards
// overrides this value.
void TransitionView::SetAlpha(float alpha) {
    Engine::Image* image = _image.Get();
    if (!image) return;
    Engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

Engine::Color TransitionView::GetColor() const {
    const Engine::Image* image = _image.Get();
    return image ? image->GetColor() : Engine::Color::Clear();
}

void TransitionView::OnCloned(const Engine::CloneMap& map) { _image = map.Remap(_image); }

} // namespace Game
