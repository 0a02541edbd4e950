#include "engine/ui/Label.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace Engine {

void Label::SetText(std::string text) { _text = std::move(text); }

float Label::CurrentPixelScale() const {
    // Screen pixels per canvas unit along the label's up axis.
    const Transform& t = GetTransform();
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    Vector2 a = RectTransform::WorldToScreenPoint(camera, t.TransformPoint({0.0f, 0.0f, 0.0f}));
    Vector2 b = RectTransform::WorldToScreenPoint(camera, t.TransformPoint({0.0f, 1.0f, 0.0f}));
    float scale = glm::length(b - a);
    return std::isfinite(scale) && scale > 1e-3f ? scale : 1.0f;
}

TextSettings Label::Settings() const {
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
    UiMesh scratch;
    Populate(scratch);
}

std::string Label::GetParsedText() const { return RichText ? PlainText(_text) : _text; }

bool Label::IsLaidOutAs(const TextSettings& s, const UiRect& rect) const {
    const TextSettings& l = _laidOutSettings;
    return _hasLayout && _laidOutText == _text && rect == _laidOutRect && l.FontSize == s.FontSize &&
           l.TextColor == s.TextColor && l.Alignment == s.Alignment && l.RichText == s.RichText && l.Bold == s.Bold &&
           l.Italic == s.Italic && l.WordWrap == s.WordWrap && l.WrapWidth == s.WrapWidth &&
           l.LineSpacing == s.LineSpacing && l.PixelScale == s.PixelScale && _laidOutSprites == InlineSprites;
}

void Label::Populate(UiMesh& mesh) const {
    UiRect r = GetRectTransform().Rect();
    TextSettings s = Settings();
    s.WrapWidth = r.Width;
    if (IsLaidOutAs(s, r)) {
        mesh.Quads.insert(mesh.Quads.end(), _laidOutQuads.begin(), _laidOutQuads.end());
        return;
    }
    const size_t first = mesh.Quads.size();
    _rendered = TextGenerator::Generate(_text, s, r, &mesh);
    _laidOutQuads.assign(mesh.Quads.begin() + static_cast<std::ptrdiff_t>(first), mesh.Quads.end());
    _laidOutText = _text;
    _laidOutSettings = s;
    _laidOutRect = r;
    _laidOutSprites = InlineSprites;
    _hasLayout = true;
}

} // namespace Engine
