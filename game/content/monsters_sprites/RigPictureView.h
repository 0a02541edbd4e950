#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters_sprites/RigRasterizer.h"

#include <memory>

namespace Engine {
class Image;
class Texture2D;
} // namespace Engine

namespace Game {

// Shows the monster rigs standing under `_root` in an image of the interface, redrawn every frame
// as they move: the canvas draws over the 3D scene, so a monster shown inside a popup is drawn
// into the popup itself. The viewer stands on the root's -z side looking along +z (x right, y up);
// `PixelsPerUnit` texture pixels span one unit of the root's space, whose origin is the picture's
// centre. The rigs' own renderers are switched off, so the 3D pass does not draw them again.
class RigPictureView : public Engine::Behaviour<RigPictureView> {
public:
    // Set when the view is built.
    Engine::Handle<Engine::Transform> _root;
    Engine::Handle<Engine::Image> _image;
    int Width = 512;
    int Height = 320;
    float PixelsPerUnit = 100.0f;
    static constexpr int RedrawInterval = 2;

    RigPictureView() = default;
    RigPictureView(const RigPictureView& other)
        : Behaviour(other), _root(other._root), _image(other._image), Width(other.Width), Height(other.Height),
          PixelsPerUnit(other.PixelsPerUnit) {}

    // Rigs drawn in the last picture.
    int DrawnRigs() const { return _drawn; }
    void Redraw();

    void LateUpdate() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RigRasterizer _raster;
    std::shared_ptr<Engine::Texture2D> _texture;
    int _drawn = 0;
    int _frame = 0;
};
REFLECT_TYPE(RigPictureView);

} // namespace Game
