/*
 * Shows the sprite and spinner through handles resolved on each call, so a missing image or
 * spinner makes the call do nothing.
 */
#include "game/ui/sprites/LoadableSpriteView.h"

#include "engine/ui/Image.h"

#include <utility>

namespace Game {

void LoadableSpriteView::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Image* image = _image.Get();
    if (!image) return;
    image->GetGameObject().SetActive(true);
    image->SetSprite(std::move(sprite));
}

void LoadableSpriteView::SetSpinnerActive(bool active) {
    if (Engine::GameObject* spinner = _spinner.Get()) spinner->SetActive(active);
}

// Without the remap, a cloned view would keep driving the original's image and spinner.
void LoadableSpriteView::OnCloned(const Engine::CloneMap& map) {
    _image = map.Remap(_image);
    _spinner = map.Remap(_spinner);
}

} // namespace Game
