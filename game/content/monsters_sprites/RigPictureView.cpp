/*
 * Redraws the rigs below a root into a texture it owns and shows that texture through an interface
 * image. LateUpdate paces the work and Redraw does it: one raster pass over all the rigs, one
 * outline, then a byte copy. The texture and its sprite are kept between redraws and made again
 * only when the size changes.
 */
#include "game/content/monsters_sprites/RigPictureView.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/content/monsters/RigRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Game {

void RigPictureView::LateUpdate() {
    // Every other frame: the idle clips move slowly, and the picture is drawn in software.
    if (++_frame % RedrawInterval == 0 || !_texture) Redraw();
}

void RigPictureView::Redraw() {
    Engine::Transform* root = _root.Get();
    Engine::Image* image = _image.Get();
    if (!root || !image || Width <= 0 || Height <= 0) return;
    if (!_texture || _texture->Width() != Width || _texture->Height() != Height) {
        _texture = std::make_shared<Engine::Texture2D>(Width, Height, Engine::Color::Clear());
        _texture->Name = GetGameObject().Name() + "Picture";
        auto sprite = Engine::Sprite::FromTexture(_texture);
        sprite->Name = _texture->Name;
        image->SetSprite(std::move(sprite));
    }
    // Into the root's space, then z turned towards the viewer on the -z side.
    const Engine::Matrix4x4 toView =
        glm::scale(Engine::Matrix4x4(1.0f), Engine::Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(root->LocalToWorldMatrix());
    // One Begin for all rigs: they share the depth buffer, so a nearer rig hides a farther one
    // whatever the order of drawing.
    _raster.Begin(Width, Height);
    _drawn = 0;
    root->GetGameObject().ForEachComponentInChildren<RigRenderer>(false, [&](RigRenderer& rig) {
        // Disabling the renderer does not empty the picture, since Draw reads the part list and
        // tests only whether the bones' objects are active.
        if (rig.IsEnabled()) rig.SetEnabled(false);
        _raster.Draw(rig, toView, PixelsPerUnit, Engine::Vector2(0.0f));
        ++_drawn;
    });
    _raster.Outline(1, Engine::Color(0.08f, 0.06f, 0.12f, 1.0f));
    // Straight into the texture's bytes (rows from the top); the colours are already in 0..1.
    const auto& pixels = _raster.Pixels();
    std::vector<uint8_t>& bytes = _texture->Pixels();
    for (int y = 0; y < Height; ++y) {
        const Engine::Color* row = &pixels[static_cast<size_t>(y) * Width];
        // The raster's row 0 is the bottom one: at 512 by 320 it lands in texture row 319, at byte
        // 319 * 512 * 4 = 653312.
        uint8_t* out = &bytes[static_cast<size_t>(Height - 1 - y) * Width * 4];
        for (int x = 0; x < Width; ++x) {
            out[x * 4 + 0] = static_cast<uint8_t>(row[x].r * 255.0f + 0.5f);
            out[x * 4 + 1] = static_cast<uint8_t>(row[x].g * 255.0f + 0.5f);
            out[x * 4 + 2] = static_cast<uint8_t>(row[x].b * 255.0f + 0.5f);
            out[x * 4 + 3] = static_cast<uint8_t>(row[x].a * 255.0f + 0.5f);
        }
    }
    _texture->Apply();
}

void RigPictureView::OnCloned(const Engine::CloneMap& map) {
    _root = map.Remap(_root);
    _image = map.Remap(_image);
    // With no texture, the clone's next LateUpdate redraws at once and gives its own image a
    // sprite of its own.
    _texture.reset();
}

} // namespace Game
