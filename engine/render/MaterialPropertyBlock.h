#pragma once

#include "engine/math/Color.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/ShaderPropertySet.h"

#include <string_view>

namespace Engine {

// Per-renderer overrides of a material's values, so one shared material can draw many
// differently coloured, flashing or highlighted objects. A renderer keeps a copy of the block
// it was given (Renderer::SetPropertyBlock); GetPropertyBlock fills a block with that copy.
class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetColor(int id, const Color& value) { _values.SetColor(id, value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetVector(int id, const Vector4& value) { _values.SetVector(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture2D> texture) { _values.SetTexture(id, std::move(texture)); }

    // Unset values read as 0 / transparent black, as the engine's blocks do.
    float GetFloat(int id) const { return _values.GetFloat(id); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Color GetColor(int id) const { return _values.GetColor(id); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const { return _values.GetVector(id); }
    bool HasProperty(int id) const { return _values.Has(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    bool IsEmpty() const { return _values.Empty(); }
    void Clear() { _values.Clear(); }
    const ShaderPropertySet& Values() const { return _values; }
    bool operator==(const MaterialPropertyBlock& other) const { return _values == other._values; }

private:
    ShaderPropertySet _values;
};

} // namespace Engine
