/*
 * Interns shader property names as small integers and turns them back into names. One process-wide
 * table holds a map from name to id and a list in which a name's position is its id, and a mutex
 * guards both. The ShaderIds functions each look their name up once and keep the result in a local
 * static.
 */
#include "engine/render/ShaderProperty.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Engine {

const char* ToString(ShaderType type) {
    switch (type) {
    case ShaderType::Lit: return "Lit";
    case ShaderType::Unlit: return "Unlit";
    case ShaderType::Sprite: return "Sprite";
    case ShaderType::Particle: return "Particle";
    }
    return "Unknown";
}

namespace {
struct PropertyTable {
    std::mutex Mutex;
    std::unordered_map<std::string, int> Ids;
    std::vector<std::string> Names;
};
// Built on the first call, so interning also works from other files' static initializers, whatever
// their order.
PropertyTable& Table() {
    static PropertyTable table;
    return table;
}
} // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& table = Table();
    std::lock_guard lock(table.Mutex);
    // The next free index is offered as the id: the first name gets 0, the second 1, and a
    // repeated name keeps its old id. The list must grow under the same lock, or ids and positions
    // would drift apart. Ids depend on call order, so they mean nothing outside this run.
    auto [it, added] = table.Ids.try_emplace(std::string(name), static_cast<int>(table.Names.size()));
    if (added) table.Names.emplace_back(name);
    return it->second;
}

// Returns a copy, since a reference could dangle once another thread's new name makes the list
// reallocate.
std::string Shader::PropertyName(int id) {
    auto& table = Table();
    std::lock_guard lock(table.Mutex);
    if (id < 0 || static_cast<size_t>(id) >= table.Names.size()) return {};
    return table.Names[static_cast<size_t>(id)];
}

namespace ShaderIds {
// The static is initialized once, even with several threads calling, so later calls take no table
// lock.
#define CRITTERHOLD_SHADER_ID(fn, text)                                                                            \
    int fn() {                                                                                                     \
        static const int id = Shader::PropertyToID(text);                                                          \
        return id;                                                                                                 \
    }
CRITTERHOLD_SHADER_ID(Color, "_Color")
CRITTERHOLD_SHADER_ID(MainTex, "_MainTex")
CRITTERHOLD_SHADER_ID(Damage, "_Damage")
CRITTERHOLD_SHADER_ID(Highlight, "_Highlight")
CRITTERHOLD_SHADER_ID(HighlightColor, "_HighlightColor")
CRITTERHOLD_SHADER_ID(Saturation, "_Saturation")
CRITTERHOLD_SHADER_ID(Desaturate, "_Desaturate")
CRITTERHOLD_SHADER_ID(Grayscale, "_Grayscale")
CRITTERHOLD_SHADER_ID(Brightness, "_Brightness")
CRITTERHOLD_SHADER_ID(ColorR, "_ColorR")
CRITTERHOLD_SHADER_ID(ColorG, "_ColorG")
CRITTERHOLD_SHADER_ID(ColorB, "_ColorB")
CRITTERHOLD_SHADER_ID(Outline, "_Outline")
CRITTERHOLD_SHADER_ID(CustomSunAffect, "_CustomSunAffect")
CRITTERHOLD_SHADER_ID(AlphaStart, "_AlphaStart")
CRITTERHOLD_SHADER_ID(Fill, "_Fill")
#undef CRITTERHOLD_SHADER_ID
} // namespace ShaderIds

} // namespace Engine
