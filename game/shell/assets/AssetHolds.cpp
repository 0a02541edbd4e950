/*
 * Keeps the runtime's table of asset entries, and lets an asset go when its last hold is given
 * back.
 */
#include "game/shell/assets/AssetHolds.h"

#include "engine/scene/World.h"

namespace Game {

AssetHolds& AssetHolds::Current() {
    if (Engine::World* world = Engine::World::TryCurrent()) return world->Systems().GetOrAdd<AssetHolds>();
    static AssetHolds withoutRuntime;
    return withoutRuntime;
}

std::shared_ptr<AssetHolds::Entry> AssetHolds::Find(std::type_index type, const std::string& path) {
    auto& slot = Current()._entries[{type, path}];
    if (!slot) {
        slot = std::make_shared<Entry>();
        slot->Path = path;
    }
    return slot;
}

bool AssetHolds::Release(Entry& entry) {
    if (entry.Holds <= 0) return false;
    // From two holds, the first call leaves one and returns false; the second reaches zero and
    // unloads. Without an instance, as during a load, only the count drops.
    if (--entry.Holds > 0 || !entry.Instance) return false;
    Engine::ResourcesDetail::UnloadAsset(entry.Instance.get());
    entry.Instance.reset();
    return true;
}

size_t AssetHolds::Count() { return Current()._entries.size(); }

} // namespace Game
