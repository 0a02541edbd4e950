#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90 (about a corner): 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right.
// Radial180 (about an edge's middle): 0 bottom, 1 left, 2 top, 3 right.
// Radial360 (about the centre, starting toward an edge): 0 bottom, 1 right, 2 top, 3 left.

// A sprite (or plain colour without one) drawn over the rectangle: stretched, nine-sliced by
// the sprite's border, or filled up to FillAmount along a direction or around a point.
class Image : public Behaviour<Image, Graphic> {
public:
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    int FillOrigin = 0;
    bool FillClockwise = true;
    // Keep the sprite's aspect inside the rectangle (simple and filled images).
    bool PreserveAspect = false;

    Image() = default;

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixel size (at the canvas' 100 pixels per unit).
    void SetNativeSize();

    void Populate(UiMesh& mesh) const override;
    Vector2 PreferredSize() const override;

private:
    std::shared_ptr<Sprite> _sprite;
    float _fillAmount = 1.0f;
};

// A texture drawn over the rectangle through a texture rectangle (0..1, v from the top).
class RawImage : public Behaviour<RawImage, Graphic> {
public:
    std::shared_ptr<Texture2D> Texture;
    UvRect UvRectangle;

    void Populate(UiMesh& mesh) const override;
    Vector2 PreferredSize() const override;
};

} // namespace Engine
