/*
 * Stores shader values in a flat list with at most one entry per id. Every setter obtains its
 * entry from Slot, which reuses or appends one, and the getters search with Find. An entry carries
 * both a vector and a texture, and each setter writes both so nothing remains from an earlier
 * kind.
 */
#include "engine/render/ShaderPropertySet.h"

#include <algorithm>

namespace Engine {

const ShaderPropertySet::Entry* ShaderPropertySet::Find(int id) const {
    for (auto& e : _entries)
        if (e.Id == id) return &e;
    return nullptr;
}

// Changes the kind of an existing entry but leaves its old value and texture, so the caller must
// write both. The reference lasts only until the list next grows.
ShaderPropertySet::Entry& ShaderPropertySet::Slot(int id, ShaderPropertyKind kind) {
    for (auto& e : _entries) {
        if (e.Id == id) {
            e.Kind = kind;
            return e;
        }
    }
    _entries.push_back(Entry{id, kind, Vector4(0.0f), nullptr});
    return _entries.back();
}

void ShaderPropertySet::SetFloat(int id, float value) {
    auto& e = Slot(id, ShaderPropertyKind::Float);
    e.Value = Vector4(value, 0.0f, 0.0f, 0.0f);
    // Drops a texture set earlier under this id, which would otherwise stay alive and make equal
    // floats compare as different.
    e.Texture.reset();
}

void ShaderPropertySet::SetColor(int id, const Color& value) {
    auto& e = Slot(id, ShaderPropertyKind::Color);
    e.Value = Vector4(value.r, value.g, value.b, value.a);
    e.Texture.reset();
}

void ShaderPropertySet::SetVector(int id, const Vector4& value) {
    auto& e = Slot(id, ShaderPropertyKind::Vector);
    e.Value = value;
    e.Texture.reset();
}

void ShaderPropertySet::SetTexture(int id, std::shared_ptr<Texture2D> texture) {
    auto& e = Slot(id, ShaderPropertyKind::Texture);
    e.Value = Vector4(0.0f);
    e.Texture = std::move(texture);
}

// The kind isn't checked: a colour gives its red channel, and a texture gives 0 because SetTexture
// zeroes the vector.
float ShaderPropertySet::GetFloat(int id) const {
    auto* e = Find(id);
    return e ? e->Value.x : 0.0f;
}

Color ShaderPropertySet::GetColor(int id) const {
    auto* e = Find(id);
    if (!e) return Color(0, 0, 0, 0);
    return Color(e->Value.x, e->Value.y, e->Value.z, e->Value.w);
}

Vector4 ShaderPropertySet::GetVector(int id) const {
    auto* e = Find(id);
    return e ? e->Value : Vector4(0.0f);
}

std::shared_ptr<Texture2D> ShaderPropertySet::GetTexture(int id) const {
    auto* e = Find(id);
    return e ? e->Texture : nullptr;
}

// Tells an unset value from a stored 0. Textures count as unset, while colours and vectors give
// their first component.
std::optional<float> ShaderPropertySet::FindFloat(int id) const {
    auto* e = Find(id);
    if (!e || e->Kind == ShaderPropertyKind::Texture) return std::nullopt;
    return e->Value.x;
}

std::optional<Color> ShaderPropertySet::FindColor(int id) const {
    auto* e = Find(id);
    if (!e || e->Kind == ShaderPropertyKind::Texture) return std::nullopt;
    return Color(e->Value.x, e->Value.y, e->Value.z, e->Value.w);
}

bool ShaderPropertySet::Has(int id, ShaderPropertyKind kind) const {
    auto* e = Find(id);
    return e && e->Kind == kind;
}

void ShaderPropertySet::Remove(int id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.Id == id; });
}

// With ours A=1, B=2 and the other's B=5, C=7, the result is A=1, B=5, C=7. Passing the set itself
// is harmless, as each id is found and nothing is appended during the loop.
void ShaderPropertySet::OverrideWith(const ShaderPropertySet& other) {
    for (auto& e : other._entries) {
        auto& slot = Slot(e.Id, e.Kind);
        slot.Value = e.Value;
        slot.Texture = e.Texture;
    }
}

// Order doesn't matter: ids are unique within a set, so equal sizes plus a match for each of our
// entries is enough. Textures compare by pointer, not by their pixels.
bool ShaderPropertySet::operator==(const ShaderPropertySet& other) const {
    if (_entries.size() != other._entries.size()) return false;
    for (auto& e : _entries) {
        auto* o = other.Find(e.Id);
        if (!o || o->Kind != e.Kind || o->Value != e.Value || o->Texture != e.Texture) return false;
    }
    return true;
}

} // namespace Engine
