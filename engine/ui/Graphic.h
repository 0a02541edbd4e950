#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

#include <memory>

namespace Engine {

// Base of everything a canvas draws (images, raw images, labels). A graphic fills its
// rectangle; when RaycastTarget is set the pointer hits it there, which also keeps the pointer
// from whatever lies under it.
//
// Materials: a graphic draws with the shared material it is given (none: plain). The UI
// shader reads three float values of it:
//   "Grayscale"  0..1, how far the colours go to their grey (luminance);
//   "Brightness" multiplies the colour (1: unchanged);
//   "Fill"       0..1 from the bottom: the part of the graphic above it is drawn grey.
// GetMaterialInstance gives the graphic its own copy first, so that changing it touches no
// other graphic.
class Graphic : public Component {
public:
    bool RaycastTarget = true;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Alpha() const { return _color.a; }
    // Keeps red, green and blue.
    void SetAlpha(float alpha) { _color.a = alpha; }

    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); _ownsMaterial = false; }
    // The graphic's own material: a copy of the shared one (or a new plain one) made on the
    // first call, kept afterwards.
    Material& GetMaterialInstance();
    bool HasMaterialInstance() const { return _ownsMaterial; }
    // The value the UI shader reads; fallback when the material does not set it.
    float MaterialFloat(const char* name, float fallback) const;

    RectTransform& GetRectTransform() const;

    // The quads of the graphic in local space (its colour applied, not yet the canvas alpha).
    virtual void Populate(UiMesh& mesh) const = 0;
    // Whether a local point of the rectangle counts as a hit (the rectangle test passed).
    virtual bool IsRaycastLocationValid(const Vector2& localPoint) const {
        (void)localPoint;
        return true;
    }
    // Layout: the size the graphic would like (layout groups and content fitters read it).
    virtual Vector2 PreferredSize() const { return {0.0f, 0.0f}; }

    void Awake() override;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    Color _color = Color::White();
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

} // namespace Engine
