#pragma once

#include "engine/math/Vector.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace Engine {

// A rectangle of a texture drawn as an image: by the sprite renderer in the world, by the UI
// toolkit on the canvas, inline in text ("<sprite=N>").
struct Sprite {
    std::string Name;
    std::shared_ptr<Texture2D> Texture; // null draws as white
    // The rectangle in texture pixels, from the top-left corner; a zero size means the whole texture.
    float X = 0, Y = 0, W = 0, H = 0;
    Vector2 Pivot{0.5f, 0.5f}; // 0..1 from the lower-left corner
    float PixelsPerUnit = 100.0f;
    Vector4 Border{0.0f};      // left, bottom, right, top in pixels (nine-slice images)

    Vector2 PixelSize() const {
        if (W > 0 && H > 0) return {W, H};
        return Texture ? Vector2(Texture->Width(), Texture->Height()) : Vector2(1.0f, 1.0f);
    }
    // Size in world units (pixel size / pixels per unit).
    Vector2 WorldSize() const { return PixelSize() / (PixelsPerUnit > 0 ? PixelsPerUnit : 1.0f); }
    UvRect Uv() const {
        if (!Texture || W <= 0 || H <= 0) return {};
        float tw = static_cast<float>(Texture->Width()), th = static_cast<float>(Texture->Height());
        return {X / tw, Y / th, (X + W) / tw, (Y + H) / th};
    }

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f) {
        auto s = std::make_shared<Sprite>();
        s->Name = texture ? texture->Name : "Sprite";
        s->Texture = std::move(texture);
        s->PixelsPerUnit = pixelsPerUnit;
        return s;
    }
};

} // namespace Engine
