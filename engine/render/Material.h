#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/ShaderPropertySet.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A shader with its values. Renderers share materials through shared_ptr; a renderer that asks
// for its own material (Renderer::GetMaterial) gets a copy that only it uses.
class Material {
public:
    explicit Material(std::string name = "Material", ShaderType shader = ShaderType::Lit, Color color = Color::White());

    std::string Name;
    ShaderType Shader = ShaderType::Lit;
    BlendMode Blend = BlendMode::Opaque;
    // Draw order within a pass: lower first. Transparent materials are also sorted by distance.
    int RenderQueue = 2000;
    // Both faces drawn (flat quads seen from either side).
    bool DoubleSided = false;
    // Receives fog (the sprite and particle shaders never do).
    bool Fog = true;
    Vector2 MainTextureScale{1.0f, 1.0f};
    Vector2 MainTextureOffset{0.0f, 0.0f};

    // "_Color".
    Color GetColor() const;
    void SetColor(const Color& color);
    // "_MainTex"; null draws as white.
    std::shared_ptr<Texture2D> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture2D> texture);

    void SetFloat(int id, float value) { _properties.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const { return _properties.GetFloat(id); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetColor(int id, const Color& value) { _properties.SetColor(id, value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    Color GetColor(int id) const { return _properties.GetColor(id); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetVector(int id, const Vector4& value) { _properties.SetVector(id, value); }
    Vector4 GetVector(int id) const { return _properties.GetVector(id); }
    void SetTexture(int id, std::shared_ptr<Texture2D> texture) { _properties.SetTexture(id, std::move(texture)); }
    std::shared_ptr<Texture2D> GetTexture(int id) const { return _properties.GetTexture(id); }
    bool HasProperty(int id) const { return _properties.Has(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    const ShaderPropertySet& Properties() const { return _properties; }
    bool IsTransparent() const { return Blend != BlendMode::Opaque; }

    // An independent copy (named "<name> (Instance)" as the engine's own instances are).
    std::shared_ptr<Material> Instantiate() const;

    // Shorthands for the materials the game builds in code.
    static std::shared_ptr<Material> Lit(std::string name, Color color);
    static std::shared_ptr<Material> Unlit(std::string name, Color color);
    static std::shared_ptr<Material> Transparent(std::string name, Color color, ShaderType shader = ShaderType::Unlit);
    // The material a renderer without one draws with.
    static const std::shared_ptr<Material>& Default();

private:
    ShaderPropertySet _properties;
};

} // namespace Engine
