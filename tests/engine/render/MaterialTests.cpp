/*
 * Checks how shader values are named, stored and combined before drawing. Property names are
 * interned to integer ids, and a value set by name can be read by id and the other way round.
 * Materials and property blocks both hold such values, and DrawParams::Resolve merges them, with
 * the block winning over the material and fixed defaults filling the gaps.
 */
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderFrame.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(ShaderProperties, NamesInternToStableIds) {
    int a = Shader::PropertyToID("_Damage");
    EXPECT_EQ(Shader::PropertyToID("_Damage"), a);
    EXPECT_EQ(ShaderIds::Damage(), a);
    EXPECT_NE(Shader::PropertyToID("_Highlight"), a);
    EXPECT_EQ(Shader::PropertyName(a), "_Damage");
    // An id that was never handed out gives an empty name instead of failing.
    EXPECT_EQ(Shader::PropertyName(-1), "");
}

TEST(MaterialPropertyBlock, UnsetValuesReadAsZeroAndSetValuesOverwrite) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(block.GetFloat("_Damage"), 0.0f);
    EXPECT_EQ(block.GetColor("_ColorR"), Color(0, 0, 0, 0));
    block.SetFloat("_Damage", 0.5f);
    block.SetFloat(ShaderIds::Damage(), 0.75f);
    block.SetColor("_HighlightColor", Color::Green());
    EXPECT_EQ(block.GetFloat("_Damage"), 0.75f);
    EXPECT_EQ(block.GetColor(ShaderIds::HighlightColor()), Color::Green());
    // _Damage was set once by name and once by id but takes one entry, and _HighlightColor takes
    // the other. The earlier reads of unset names added nothing.
    EXPECT_EQ(block.Values().Entries().size(), 2u);
    // A property changes kind when set as another kind.
    block.SetColor("_Damage", Color::Red());
    EXPECT_TRUE(block.Values().Has(ShaderIds::Damage(), ShaderPropertyKind::Color));
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}

TEST(Material, InstanceIsIndependentAndNamedAsAnInstance) {
    auto shared = Material::Lit("Gate", Color::Red());
    shared->SetFloat("_Outline", 0.01f);
    auto instance = shared->Instantiate();
    EXPECT_EQ(instance->Name, "Gate (Instance)");
    // The suffix is not added a second time, so an instance of an instance keeps the same name.
    EXPECT_EQ(instance->Instantiate()->Name, "Gate (Instance)");
    instance->SetColor(Color::Blue());
    instance->SetFloat("_Outline", 0.02f);
    EXPECT_EQ(shared->GetColor(), Color::Red());
    EXPECT_EQ(shared->GetFloat("_Outline"), 0.01f);
    EXPECT_EQ(instance->GetFloat("_Outline"), 0.02f);
}

TEST(Material, SpriteAndParticleShadersBlendWithoutFog) {
    Material sprite("s", ShaderType::Sprite);
    EXPECT_TRUE(sprite.IsTransparent());
    EXPECT_FALSE(sprite.Fog);
    Material lit("l", ShaderType::Lit);
    EXPECT_FALSE(lit.IsTransparent());
    EXPECT_EQ(lit.GetColor(), Color::White());
}

TEST(DrawParams, BlockOverridesMaterialAndDefaultsHold) {
    Material m("m", ShaderType::Lit, Color::Red());
    m.SetFloat("_Damage", 0.2f);
    m.SetFloat("_Saturation", 0.5f);
    DrawParams plain = DrawParams::Resolve(m, nullptr);
    EXPECT_EQ(plain.BaseColor, Color::Red());
    EXPECT_FLOAT_EQ(plain.Damage, 0.2f);
    EXPECT_FLOAT_EQ(plain.Saturation, 0.5f);
    // Brightness and SunAffect were never set and resolve to 1, unlike a direct read from a
    // property block, where an unset float is 0. Reading them as 0 here would change the look of
    // every plain material.
    EXPECT_FLOAT_EQ(plain.Brightness, 1.0f);
    EXPECT_FLOAT_EQ(plain.SunAffect, 1.0f);
    EXPECT_FALSE(plain.ChannelColors);

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Green());
    block.SetFloat("_Damage", 3.0f); // clamped
    block.SetFloat("_Desaturate", 0.5f);
    block.SetFloat("_Highlight", 0.25f);
    block.SetColor("_HighlightColor", Color::Yellow());
    block.SetColor("_ColorG", Color::Blue());
    DrawParams p = DrawParams::Resolve(m, &block.Values());
    EXPECT_EQ(p.BaseColor, Color::Green());
    EXPECT_FLOAT_EQ(p.Damage, 1.0f);
    EXPECT_FLOAT_EQ(p.Saturation, 0.25f); // material's 0.5 x (1 - block's 0.5)
    EXPECT_FLOAT_EQ(p.Highlight, 0.25f);
    EXPECT_EQ(p.HighlightColor, Color::Yellow());
    // Setting _ColorG alone is enough to switch channel colours on; the channels left unset, such
    // as ColorR, then resolve to black.
    EXPECT_TRUE(p.ChannelColors);
    EXPECT_EQ(p.ColorG, Color::Blue());
    EXPECT_EQ(p.ColorR, Color::Black());
}
