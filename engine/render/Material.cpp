/*
 * Builds materials and keeps their values in a property set; colour and main texture are entries
 * under the ids from ShaderIds, so the dedicated accessors and the id-based ones reach the same
 * data.
 */
#include "engine/render/Material.h"

namespace Engine {

Material::Material(std::string name, ShaderType shader, Color color) : Name(std::move(name)), Shader(shader) {
    if (shader == ShaderType::Sprite || shader == ShaderType::Particle) {
        Blend = BlendMode::Transparent;
        RenderQueue = 3000;
        Fog = false;
        DoubleSided = true;
    }
    SetColor(color);
}

Color Material::GetColor() const {
    // FindColor tells an unset colour from a stored one, so a material without the entry reads as
    // white.
    auto c = _properties.FindColor(ShaderIds::Color());
    return c ? *c : Color::White();
}

void Material::SetColor(const Color& color) { _properties.SetColor(ShaderIds::Color(), color); }

std::shared_ptr<Texture2D> Material::MainTexture() const { return _properties.GetTexture(ShaderIds::MainTex()); }

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) {
    _properties.SetTexture(ShaderIds::MainTex(), std::move(texture));
}

std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    constexpr std::string_view suffix = " (Instance)";
    // The size test keeps the unsigned subtraction from wrapping. "Rock" becomes "Rock
    // (Instance)", and a copy of that keeps the name.
    if (copy->Name.size() < suffix.size() || copy->Name.compare(copy->Name.size() - suffix.size(), suffix.size(), suffix) != 0)
        copy->Name += suffix;
    return copy;
}

std::shared_ptr<Material> Material::Lit(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), ShaderType::Lit, color);
}

std::shared_ptr<Material> Material::Unlit(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), ShaderType::Unlit, color);
}

std::shared_ptr<Material> Material::Transparent(std::string name, Color color, ShaderType shader) {
    auto m = std::make_shared<Material>(std::move(name), shader, color);
    // Set after construction because the constructor leaves Lit and Unlit opaque at queue 2000.
    m->Blend = BlendMode::Transparent;
    m->RenderQueue = 3000;
    return m;
}

const std::shared_ptr<Material>& Material::Default() {
    // One object is shared by all callers, so changing it changes every user.
    static const std::shared_ptr<Material> material = Lit("Default-Material", Color::White());
    return material;
}

} // namespace Engine
