#include "engine/render/RenderFrame.h"

#include <algorithm>

namespace Engine {

DrawParams DrawParams::Resolve(const Material& material, const ShaderPropertySet* block) {
    const ShaderPropertySet& m = material.Properties();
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
    p.TextureScaleOffset = {material.MainTextureScale.x, material.MainTextureScale.y, material.MainTextureOffset.x,
                            material.MainTextureOffset.y};
    p.HighlightColor = color(ShaderIds::HighlightColor(), Color::White());
    p.Highlight = std::clamp(number(ShaderIds::Highlight(), 0.0f), 0.0f, 1.0f);
    p.Damage = std::clamp(number(ShaderIds::Damage(), 0.0f), 0.0f, 1.0f);
    p.Saturation = std::max(0.0f, number(ShaderIds::Saturation(), 1.0f)) *
                   (1.0f - std::clamp(number(ShaderIds::Desaturate(), 0.0f), 0.0f, 1.0f)) *
                   (1.0f - std::clamp(number(ShaderIds::Grayscale(), 0.0f), 0.0f, 1.0f));
    p.Brightness = number(ShaderIds::Brightness(), 1.0f);
    p.SunAffect = std::clamp(number(ShaderIds::CustomSunAffect(), 1.0f), 0.0f, 1.0f);
    p.ChannelColors = has(ShaderIds::ColorR()) || has(ShaderIds::ColorG()) || has(ShaderIds::ColorB());
    p.ColorR = color(ShaderIds::ColorR(), Color::Black());
    p.ColorG = color(ShaderIds::ColorG(), Color::Black());
    p.ColorB = color(ShaderIds::ColorB(), Color::Black());
    return p;
}

void RenderFrame::Clear() {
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
