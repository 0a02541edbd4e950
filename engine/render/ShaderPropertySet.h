#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

enum class ShaderPropertyKind { Float, Color, Vector, Texture };

// Named shader values: the storage shared by materials and per-renderer property blocks.
// Few entries each, so a flat list beats a map.
class ShaderPropertySet {
public:
    struct Entry {
        int Id = -1;
        ShaderPropertyKind Kind = ShaderPropertyKind::Float;
        Vector4 Value{0.0f};                // x for floats, rgba for colours
        std::shared_ptr<Texture2D> Texture; // textures only
    };

    void SetFloat(int id, float value);
    void SetColor(int id, const Color& value);
    void SetVector(int id, const Vector4& value);
    void SetTexture(int id, std::shared_ptr<Texture2D> texture);

    // Unset values read as 0, black, zero or null, as a renderer's empty block does.
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    std::shared_ptr<Texture2D> GetTexture(int id) const;

    std::optional<float> FindFloat(int id) const;
    std::optional<Color> FindColor(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    bool Has(int id, ShaderPropertyKind kind) const;

    void Remove(int id);
    void Clear() { _entries.clear(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    // Every entry of the other set replaces or joins ours.
    void OverrideWith(const ShaderPropertySet& other);
    bool operator==(const ShaderPropertySet& other) const;

private:
    const Entry* Find(int id) const;
    Entry& Slot(int id, ShaderPropertyKind kind);
    std::vector<Entry> _entries;
};

} // namespace Engine
