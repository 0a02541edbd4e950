/*
 * Turns a label's text and style into glyph quads through TextGenerator and answers size queries
 * with the same settings. Populate compares the current inputs with the cached layout and either
 * copies its quads or generates and caches new ones. The cache and the rendered metrics are
 * mutable because drawing is const.
 */
#include "engine/ui/Label.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace Engine {

// Nothing is laid out here; the next Populate sees that the text differs from the cached one.
void Label::SetText(std::string text) { _text = std::move(text); }

float Label::CurrentPixelScale() const {
    // Screen pixels per canvas unit along the label's up axis.
    const Transform& t = GetTransform();
    // Projects two points one local unit apart and takes their distance on the screen, so parent
    // scales and the camera both count.
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    Vector2 a = RectTransform::WorldToScreenPoint(camera, t.TransformPoint({0.0f, 0.0f, 0.0f}));
    Vector2 b = RectTransform::WorldToScreenPoint(camera, t.TransformPoint({0.0f, 1.0f, 0.0f}));
    float scale = glm::length(b - a);
    // A label scaled to nothing or projected to a non-finite point falls back to 1, so the
    // generator never gets a zero or invalid scale.
    return std::isfinite(scale) && scale > 1e-3f ? scale : 1.0f;
}

TextSettings Label::Settings() const {
    // WrapWidth is left to the callers, since measuring the width and laying out need different
    // values.
    TextSettings s;
    s.FontSize = FontSize;
    s.TextColor = _color;
    s.Alignment = Alignment;
    s.RichText = RichText;
    s.Bold = HasStyle(Style, FontStyles::Bold);
    s.Italic = HasStyle(Style, FontStyles::Italic);
    s.WordWrap = WordWrap;
    s.LineSpacing = LineSpacing;
    s.Sprites = &InlineSprites;
    s.PixelScale = CurrentPixelScale();
    return s;
}

float Label::PreferredWidth() const {
    TextSettings s = Settings();
    s.WrapWidth = 0.0f;
    return TextGenerator::Measure(_text, s).Width;
}

float Label::PreferredHeight() const {
    TextSettings s = Settings();
    s.WrapWidth = GetRectTransform().Rect().Width;
    return TextGenerator::Measure(_text, s).Height;
}

void Label::ForceMeshUpdate() {
    // The quads are thrown away; what stays is the refreshed _rendered and _layout.
    UiMesh scratch;
    Populate(scratch);
}

std::string Label::GetParsedText() const { return RichText ? PlainText(_text) : _text; }

bool Label::CanReuse(const TextSettings& s, const UiRect& r) const {
    const Layout& l = _layout;
    if (!l.Valid || l.Text != _text || !(l.Rect == r)) return false;
    const TextSettings& c = l.Settings;
    const bool sameSettings = c.FontSize == s.FontSize && c.TextColor.r == s.TextColor.r && c.TextColor.g == s.TextColor.g &&
                              c.TextColor.b == s.TextColor.b && c.TextColor.a == s.TextColor.a && c.Alignment == s.Alignment &&
                              c.RichText == s.RichText && c.Bold == s.Bold && c.Italic == s.Italic && c.WordWrap == s.WordWrap &&
                              c.WrapWidth == s.WrapWidth && c.LineSpacing == s.LineSpacing && c.PixelScale == s.PixelScale;
    // Sprites are compared by pointer and in order, against the cached list instead of the
    // settings' pointer, which is stored as null.
    if (!sameSettings || l.Sprites != InlineSprites) return false;
    // A glyph atlas that took new glyphs (or grew) moves its version: its texture rectangles
    // may have changed.
    for (size_t i = 0; i < l.Quads.size(); ++i) {
        // TextureVersions runs parallel to Quads, with 0 for a quad without a texture.
        const Texture2D* texture = l.Quads[i].Texture.get();
        if ((texture ? texture->Version() : 0) != l.TextureVersions[i]) return false;
    }
    return true;
}

void Label::Populate(UiMesh& mesh) const {
    UiRect r = GetRectTransform().Rect();
    TextSettings s = Settings();
    s.WrapWidth = r.Width;
    if (CanReuse(s, r)) {
        // Appends, because the mesh may already hold other quads. _rendered still describes this
        // same layout.
        mesh.Quads.insert(mesh.Quads.end(), _layout.Quads.begin(), _layout.Quads.end());
        return;
    }
    // Marks where this label's quads begin: with 10 already present and 6 generated, quads 10 to
    // 15 are cached.
    const size_t first = mesh.Quads.size();
    _rendered = TextGenerator::Generate(_text, s, r, &mesh);
    Layout& l = _layout;
    l.Valid = true;
    l.Text = _text;
    l.Settings = s;
    l.Settings.Sprites = nullptr;
    l.Sprites = InlineSprites;
    l.Rect = r;
    l.Quads.assign(mesh.Quads.begin() + static_cast<std::ptrdiff_t>(first), mesh.Quads.end());
    l.TextureVersions.clear();
    for (const UiQuad& quad : l.Quads) l.TextureVersions.push_back(quad.Texture ? quad.Texture->Version() : 0);
}

} // namespace Engine
