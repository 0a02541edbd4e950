#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/shell/data/LoadableSprites.h"

#include <memory>

namespace Engine {
class Image;
}

namespace Game {

class SpriteReference;

// An image whose sprite is loaded when it is asked for. The view only asks: the sprites
// controller hears LoadableSpriteSet once the view's owner has put it in the
// LoadableSpriteViewsList, shows the spinner while the sprite loads and sets it.
class LoadableSpriteView : public Engine::Behaviour<LoadableSpriteView> {
public:
    // Set when the view is built.
    Engine::Handle<Engine::Image> _image;
    Engine::Handle<Engine::GameObject> _spinner;

    Corvane::Signals::Signal<LoadableSpriteData> LoadableSpriteSet;

    LoadableSpriteView() = default;
    // A copy asks for its own sprites: listeners stay with the original.
    LoadableSpriteView(const LoadableSpriteView& other) : Behaviour(other), _image(other._image), _spinner(other._spinner) {}

    // Asks for the sprite; the reference must outlive the request (settings own theirs).
    void SetLoadableSprite(SpriteReference& spriteReference) { LoadableSpriteSet.Invoke(LoadableSpriteData(&spriteReference, this)); }
    // Shows the image with the sprite.
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetSpinnerActive(bool active);

    Engine::Image* Image() const { return _image.Get(); }
    void OnCloned(const Engine::CloneMap& map) override;
};
REFLECT_TYPE(LoadableSpriteView);

} // namespace Game
