#pragma once

#include "engine/math/Color.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Text in the world (the counters on gates, the wall's hit count), in its object's xy plane
// facing -z, with rich-text tags: "<sprite=N>" draws Sprites[N] inline, and <color>, <b>, <br>.
// FontSize is the line height in world units; glyphs come from the shared atlases of the
// default fonts (Latin, Japanese, Korean) at AtlasPixelHeight.
class Text3D : public Behaviour<Text3D, Renderer> {
public:
    Text3D() = default;
    explicit Text3D(std::string text) : _text(std::move(text)) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    Engine::Color Color() const { return _style.TextColor; }
    void SetColor(const Engine::Color& color);
    float FontSize() const { return _style.FontSize; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return _style.Alignment; }
    void SetAlignment(TextAlignment alignment);
    bool Bold() const { return _style.Bold; }
    void SetBold(bool bold);
    float MaxWidth() const { return _style.MaxWidth; }
    void SetMaxWidth(float width);
    int AtlasPixelHeight() const { return _pixelHeight; }
    void SetAtlasPixelHeight(int pixels);
    // The inline sprites, by index.
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return _sprites; }
    void SetSprites(std::vector<std::shared_ptr<Sprite>> sprites);

    // The layout of the current text (made when something changed).
    const TextLayoutResult& Layout();

    void Collect(RenderFrame& frame) override;
    Bounds WorldBounds() const override;

private:
    std::string _text;
    TextStyle _style;
    int _pixelHeight = 64;
    std::vector<std::shared_ptr<Sprite>> _sprites;
    TextLayoutResult _layout;
    bool _dirty = true;
};

} // namespace Engine
