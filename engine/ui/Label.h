#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Font style flags of a label; "exactly bold" is Bold alone.
enum class FontStyles : int { Normal = 0, Bold = 1, Italic = 2 };
inline FontStyles operator|(FontStyles a, FontStyles b) { return static_cast<FontStyles>(static_cast<int>(a) | static_cast<int>(b)); }
inline bool HasStyle(FontStyles styles, FontStyles flag) { return (static_cast<int>(styles) & static_cast<int>(flag)) != 0; }

// A text label: rich text (see ParseRichText), alignment inside its rectangle, word wrapping
// at its width, inline sprites. The game's rich-text labels and its older plain labels are both
// this class (the older ones with RichText off where they need it).
//
// Glyphs are rasterised at the size the label is seen at on the screen (its font size times
// the canvas scale and its own scale), so text stays sharp at any window size.
class Label : public Behaviour<Label, Graphic> {
public:
    float FontSize = 36.0f;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    FontStyles Style = FontStyles::Normal;
    bool RichText = true;
    bool WordWrap = true;
    float LineSpacing = 1.0f;
    // Inline sprites for "<sprite=N>".
    std::vector<std::shared_ptr<Sprite>> InlineSprites;

    Label() { RaycastTarget = false; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    // Sizes of the text in canvas units: unwrapped width, height at the current width, and
    // what was laid out at the last mesh update (ForceMeshUpdate refreshes it).
    float PreferredWidth() const;
    float PreferredHeight() const;
    Vector2 PreferredSize() const override { return {PreferredWidth(), PreferredHeight()}; }
    Vector2 RenderedSize() const { return {_rendered.Width, _rendered.Height}; }
    float RenderedWidth() const { return _rendered.Width; }
    int LineCount() const { return _rendered.LineCount; }
    // Characters of the last layout that no face of the font chain has.
    int MissingGlyphCount() const { return _rendered.MissingGlyphs; }
    // Lays the text out now with the current text, style and rectangle.
    void ForceMeshUpdate();
    // The text without its tags.
    std::string GetParsedText() const;

    void Populate(UiMesh& mesh) const override;

private:
    TextSettings Settings() const;
    float CurrentPixelScale() const;

    // The last layout, kept so that a label whose text, style, rectangle and glyph textures
    // did not change is drawn again from it without laying out (nor allocating) anew.
    struct Layout {
        bool Valid = false;
        std::string Text;
        TextSettings Settings;
        std::vector<std::shared_ptr<Sprite>> Sprites;
        UiRect Rect;
        std::vector<UiQuad> Quads;
        std::vector<uint64_t> TextureVersions;
    };
    bool CanReuse(const TextSettings& s, const UiRect& r) const;

    std::string _text;
    mutable TextMetrics _rendered;
    mutable Layout _layout;
};

} // namespace Engine
