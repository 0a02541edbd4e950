/*
 * Draws text in the world from a cached layout. Setters store their value and mark the layout
 * dirty, and Layout() rebuilds it on the next request, so several changes cost one rebuild.
 * Collect asks for it each frame and hands it over with the atlases and inline sprites it refers
 * to.
 */
#include "engine/render/Text3D.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

void Text3D::SetText(std::string text) {
    // Setting the same text again keeps the layout, so callers may do so every frame.
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
}

void Text3D::SetColor(const Engine::Color& color) {
    if (color == _style.TextColor) return;
    _style.TextColor = color;
    _dirty = true;
}

void Text3D::SetFontSize(float size) {
    _style.FontSize = std::max(size, 0.0f);
    _dirty = true;
}

void Text3D::SetAlignment(TextAlignment alignment) {
    _style.Alignment = alignment;
    _dirty = true;
}

void Text3D::SetBold(bool bold) {
    _style.Bold = bold;
    _dirty = true;
}

void Text3D::SetMaxWidth(float width) {
    _style.MaxWidth = std::max(width, 0.0f);
    _dirty = true;
}

void Text3D::SetAtlasPixelHeight(int pixels) {
    // Requests outside 8 to 256 are pulled to the nearer end, so 4 becomes 8.
    _pixelHeight = std::clamp(pixels, 8, 256);
    _dirty = true;
}

void Text3D::SetSprites(std::vector<std::shared_ptr<Sprite>> sprites) {
    _sprites = std::move(sprites);
    _dirty = true;
}

const TextLayoutResult& Text3D::Layout() {
    if (_dirty) {
        auto& regular = FontAtlas::Shared(FontStyle::Regular, _pixelHeight);
        auto& bold = FontAtlas::Shared(FontStyle::Bold, _pixelHeight);
        // An empty bold atlas is passed as null, and Collect leaves the item's bold atlas unset in
        // the same case, so layout and drawing agree.
        _layout = LayoutText(_text, _style, *regular, bold->Empty() ? nullptr : bold.get(), &_sprites);
        _dirty = false;
    }
    return _layout;
}

void Text3D::Collect(RenderFrame& frame) {
    // Empty text adds no item and leaves a dirty layout unbuilt.
    if (_text.empty()) return;
    TextDrawItem& item = frame.AddText();
    item.ObjectName = GetGameObject().Name();
    item.Text = _text;
    item.World = GetTransform().LocalToWorldMatrix();
    item.Layout = Layout();
    item.Regular = FontAtlas::Shared(FontStyle::Regular, _pixelHeight);
    auto& bold = FontAtlas::Shared(FontStyle::Bold, _pixelHeight);
    if (!bold->Empty()) item.Bold = bold;
    item.Sprites = _sprites;
    item.SortingOrder = SortingOrder;
}

// Being const, this reads the last layout built instead of calling Layout(); with no quads yet,
// the bounds are a point at the object's position.
Bounds Text3D::WorldBounds() const {
    if (_layout.Quads.empty()) return Renderer::WorldBounds();
    // Both corners start at the first quad's X0, Y0, and the loop visits that quad again to take
    // in its X1, Y1. Quads (0,0)-(1,1) and (1,0)-(2.5,1) give (0,0) to (2.5,1). This relies on X0,
    // Y0 being the lower corner.
    Vector3 lo(_layout.Quads[0].X0, _layout.Quads[0].Y0, 0), hi = lo;
    for (auto& q : _layout.Quads) {
        lo = glm::min(lo, Vector3(q.X0, q.Y0, 0));
        hi = glm::max(hi, Vector3(q.X1, q.Y1, 0));
    }
    Bounds local;
    local.SetMinMax(lo, hi);
    return TransformBounds(local, GetTransform().LocalToWorldMatrix());
}

} // namespace Engine
