/*
 * Keeps one shared record per most-derived component class, created under a lock, and fills its
 * offset table lazily by probing a sample object.
 */
#include "engine/scene/ComponentKind.h"

#include "engine/scene/Component.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Engine::Detail {

const ComponentKind& ComponentKind::Of(const Component& component) {
    // Kinds live as long as the process: lookups of a later runtime reuse the answers.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentKind>> kinds;
    std::lock_guard lock(mutex);
    auto& kind = kinds[std::type_index(typeid(component))];
    if (!kind) {
        kind = std::make_unique<ComponentKind>();
        DeclaredFrameHooks declared = component.FrameHooks();
        // An inherited answer describes the base class, so trusting it could skip hooks the
        // derived class overrides.
        if (declared.Class && *declared.Class == typeid(component)) kind->_frameHooks = declared.Hooks;
    }
    return *kind;
}

int32_t ComponentKind::Resolve(uint32_t index, Component& sample, Probe probe) const {
    // Gaps are filled with Unknown: index 5 on an empty table makes six entries, and 0 to 4 still
    // get probed later.
    if (index >= _offsets.size()) _offsets.resize(static_cast<size_t>(index) + 1, Unknown);
    void* part = probe(&sample);
    int32_t offset = part ? static_cast<int32_t>(static_cast<char*>(part) - reinterpret_cast<char*>(&sample)) : NoMatch;
    _offsets[index] = offset;
    return offset;
}

} // namespace Engine::Detail
