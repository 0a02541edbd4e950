/*
 * Fills, resets and copies the lists of draw items that go to a backend, reusing strings and
 * vectors of earlier frames so that a steady scene allocates little. A builder calls Rewind, then
 * the Add methods, then Trim, which work through one Reuse per list. Between Rewind and Trim the
 * lists can still hold items of the last frame, so they are not ready to draw. CopyKeeping takes
 * another path and overwrites this frame's items with those of a second frame. DrawParams::Resolve
 * stands apart: it merges a material with a renderer's property block into the values the shaders
 * read.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>

namespace Engine {

DrawParams DrawParams::Resolve(const Material& material, const ShaderPropertySet* block) {
    const ShaderPropertySet& m = material.Properties();
    // The lookup order is the block, then the material, then the fallback, so a renderer can
    // override one value and inherit the rest. The block may be null.
    auto color = [&](int id, Color fallback) {
        if (block)
            if (auto c = block->FindColor(id)) return *c;
        if (auto c = m.FindColor(id)) return *c;
        return fallback;
    };
    auto number = [&](int id, float fallback) {
        if (block)
            if (auto f = block->FindFloat(id)) return *f;
        if (auto f = m.FindFloat(id)) return *f;
        return fallback;
    };
    auto has = [&](int id) { return (block && block->Has(id)) || m.Has(id); };

    DrawParams p;
    p.BaseColor = color(ShaderIds::Color(), Color::White());
    p.Texture = block && block->Has(ShaderIds::MainTex(), ShaderPropertyKind::Texture) ? block->GetTexture(ShaderIds::MainTex())
                                                                                       : material.MainTexture();
    // Scale and offset are taken from the material even when the block supplies the texture.
    p.TextureScaleOffset = {material.MainTextureScale.x, material.MainTextureScale.y, material.MainTextureOffset.x,
                            material.MainTextureOffset.y};
    p.HighlightColor = color(ShaderIds::HighlightColor(), Color::White());
    p.Highlight = std::clamp(number(ShaderIds::Highlight(), 0.0f), 0.0f, 1.0f);
    p.Damage = std::clamp(number(ShaderIds::Damage(), 0.0f), 0.0f, 1.0f);
    // The three factors multiply: saturation 1 with desaturate 0.5 and grayscale 0.2 gives 1 x 0.5
    // x 0.8 = 0.4. Saturation has no upper limit, so values above 1 pass through.
    p.Saturation = std::max(0.0f, number(ShaderIds::Saturation(), 1.0f)) *
                   (1.0f - std::clamp(number(ShaderIds::Desaturate(), 0.0f), 0.0f, 1.0f)) *
                   (1.0f - std::clamp(number(ShaderIds::Grayscale(), 0.0f), 0.0f, 1.0f));
    p.Brightness = number(ShaderIds::Brightness(), 1.0f);
    p.SunAffect = std::clamp(number(ShaderIds::CustomSunAffect(), 1.0f), 0.0f, 1.0f);
    // One channel colour is enough to turn the mask on; the channels left unset then count as
    // black.
    p.ChannelColors = has(ShaderIds::ColorR()) || has(ShaderIds::ColorG()) || has(ShaderIds::ColorB());
    p.ColorR = color(ShaderIds::ColorR(), Color::Black());
    p.ColorG = color(ShaderIds::ColorG(), Color::Black());
    p.ColorB = color(ShaderIds::ColorB(), Color::Black());
    return p;
}

namespace {

// Back to a default item, keeping the storage of its name.
template <class T>
void ResetKeepingName(T& item) {
    // The string is moved out first because assigning a default item would drop its buffer. It is
    // cleared before it goes back, so the old name does not show up in the new item.
    std::string name = std::move(item.ObjectName);
    item = T{};
    name.clear();
    item.ObjectName = std::move(name);
}

void ResetItem(RenderCameraData& camera) {
    std::string name = std::move(camera.Name);
    camera = RenderCameraData{};
    name.clear();
    camera.Name = std::move(name);
}

void ResetItem(MeshDrawItem& item) {
    // The block is taken out before the reset, which would otherwise replace it with a new one,
    // and goes back empty.
    ShaderPropertySet block = std::move(item.Block);
    ResetKeepingName(item);
    block.Clear();
    item.Block = std::move(block);
}

void ResetItem(SpriteDrawItem& item) { ResetKeepingName(item); }

// Emptied, keeping its storage.
template <class V>
V Emptied(V& value) {
    // Moving a vector hands over its buffer and clear leaves the capacity alone, so the caller can
    // put the result back after a reset and refill it without allocating.
    V kept = std::move(value);
    kept.clear();
    return kept;
}

void ResetItem(TextDrawItem& item) {
    // Each buffer must be taken out before ResetKeepingName, which overwrites the whole item. A
    // new field with storage worth keeping needs the same two steps here.
    std::string text = Emptied(item.Text);
    auto quads = Emptied(item.Layout.Quads);
    auto sprites = Emptied(item.Sprites);
    ResetKeepingName(item);
    item.Text = std::move(text);
    item.Layout.Quads = std::move(quads);
    item.Sprites = std::move(sprites);
}

void ResetItem(ParticleDrawItem& item) {
    auto particles = Emptied(item.Particles);
    ResetKeepingName(item);
    item.Particles = std::move(particles);
}

void ResetItem(LineDrawItem& item) {
    auto points = Emptied(item.Points);
    auto colors = Emptied(item.Colors);
    auto widths = Emptied(item.Widths);
    ResetKeepingName(item);
    item.Points = std::move(points);
    item.Colors = std::move(colors);
    item.Widths = std::move(widths);
}

} // namespace

template <class T>
T& RenderFrame::Reuse<T>::Add(std::vector<T>& items) {
    // Items of the last frame are handed out in place first, then spares, then new ones. With Kept
    // = 5 and seven calls, five reuse slots 0 to 4 and two are appended. Appending may move the
    // list, so a returned reference holds only until the next Add on the same list.
    if (Next < Kept && Next < items.size()) {
        T& item = items[Next++];
        ResetItem(item);
        return item;
    }
    if (!Spare.empty()) {
        items.push_back(std::move(Spare.back()));
        Spare.pop_back();
        ResetItem(items.back());
        return items.back();
    }
    return items.emplace_back();
}

template <class T>
void RenderFrame::Reuse<T>::Trim(std::vector<T>& items) {
    // Only the range from Next to Kept is left over from the last frame. With Kept = 5 and three
    // items added, items 3 and 4 go to Spare and the list ends at three. When more than Kept were
    // added, Next equals Kept and nothing is removed.
    size_t end = std::min(Kept, items.size());
    if (Next < end) {
        for (size_t i = Next; i < end; ++i) Spare.push_back(std::move(items[i]));
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(Next), items.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // With both at zero, an Add without a Rewind before it appends instead of overwriting a
    // finished item.
    Kept = Next = 0;
}

namespace {

// Assignment reuses the storage; a particle list that must grow grows at least twice over, since
// copied items meet lists of other effects and a plain copy grows to the exact size.
template <class T>
void CopyItem(T& to, const T& from) {
    to = from;
}

void CopyItem(ParticleDrawItem& to, const ParticleDrawItem& from) {
    // A capacity of 100 that must hold 110 grows to 200, while one that must hold 300 grows to
    // 300.
    if (to.Particles.capacity() < from.Particles.size())
        to.Particles.reserve(std::max(from.Particles.size(), 2 * to.Particles.capacity()));
    // The fields are copied one by one, so a field added to ParticleDrawItem must be added here as
    // well.
    to.ObjectName = from.ObjectName;
    to.Particles.assign(from.Particles.begin(), from.Particles.end());
    to.Texture = from.Texture;
    to.Blend = from.Blend;
}

} // namespace

template <class T>
void RenderFrame::Reuse<T>::Copy(std::vector<T>& items, const std::vector<T>& from) {
    // The list is brought to the source's length first, with surplus items going to Spare and
    // missing ones coming from it. Spares need no reset here because the loop below overwrites
    // them.
    while (items.size() > from.size()) {
        Spare.push_back(std::move(items.back()));
        items.pop_back();
    }
    while (items.size() < from.size()) {
        if (Spare.empty()) {
            items.emplace_back();
        } else {
            items.push_back(std::move(Spare.back()));
            Spare.pop_back();
        }
    }
    for (size_t i = 0; i < from.size(); ++i) CopyItem(items[i], from[i]);
    Kept = Next = 0;
}

void RenderFrame::Rewind() {
    // The lists keep their size here; Restart only notes how many old items may be handed out
    // again. Trim must follow before the frame is read, or leftovers would still be in it.
    _cameraReuse.Restart(Cameras.size());
    _meshReuse.Restart(Meshes.size());
    _spriteReuse.Restart(Sprites.size());
    _textReuse.Restart(Texts.size());
    _particleReuse.Restart(Particles.size());
    _lineReuse.Restart(Lines.size());
    DebugLines.clear();
    Overlay = nullptr;
}

RenderCameraData& RenderFrame::AddCamera() { return _cameraReuse.Add(Cameras); }
MeshDrawItem& RenderFrame::AddMesh() { return _meshReuse.Add(Meshes); }
SpriteDrawItem& RenderFrame::AddSprite() { return _spriteReuse.Add(Sprites); }
TextDrawItem& RenderFrame::AddText() { return _textReuse.Add(Texts); }
ParticleDrawItem& RenderFrame::AddParticles() { return _particleReuse.Add(Particles); }
LineDrawItem& RenderFrame::AddLine() { return _lineReuse.Add(Lines); }

void RenderFrame::Trim() {
    _cameraReuse.Trim(Cameras);
    _meshReuse.Trim(Meshes);
    _spriteReuse.Trim(Sprites);
    _textReuse.Trim(Texts);
    _particleReuse.Trim(Particles);
    _lineReuse.Trim(Lines);
}

void RenderFrame::CopyKeeping(const RenderFrame& from) {
    if (&from == this) return;
    FrameIndex = from.FrameIndex;
    Width = from.Width;
    Height = from.Height;
    Environment = from.Environment;
    _cameraReuse.Copy(Cameras, from.Cameras);
    _meshReuse.Copy(Meshes, from.Meshes);
    _spriteReuse.Copy(Sprites, from.Sprites);
    _textReuse.Copy(Texts, from.Texts);
    _particleReuse.Copy(Particles, from.Particles);
    _lineReuse.Copy(Lines, from.Lines);
    DebugLines = from.DebugLines;
    // Only the pointer is copied, so the overlay remains the source's list, with whatever that
    // holds later.
    Overlay = from.Overlay;
}

void RenderFrame::Clear() {
    // Nothing is kept in the lists, so the next Add calls take spares or append. The spares
    // themselves survive a Clear.
    _cameraReuse.Restart(0);
    _meshReuse.Restart(0);
    _spriteReuse.Restart(0);
    _textReuse.Restart(0);
    _particleReuse.Restart(0);
    _lineReuse.Restart(0);
    Cameras.clear();
    Meshes.clear();
    Sprites.clear();
    Texts.clear();
    Particles.clear();
    Lines.clear();
    DebugLines.clear();
    Overlay = nullptr;
}

} // namespace Engine
