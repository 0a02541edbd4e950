#pragma once

#include "engine/resources/Resources.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace Game {

// Who holds which asset: one entry per asset (type and load path) of the current runtime, shared
// by every reference that names it. Each load acquires a hold and each release gives one back;
// the asset leaves memory when the last hold is given back, so one holder's release never
// unloads what another still shows.
class AssetHolds {
public:
    struct Entry {
        std::string Path;
        int Holds = 0;
        std::shared_ptr<void> Instance;
        std::shared_ptr<Engine::ResourceRequestBase> Request;
    };

    // The entry of the asset (created empty on first use).
    static std::shared_ptr<Entry> Find(std::type_index type, const std::string& path);
    // Gives one hold back; at zero the asset is unloaded (true when it was).
    static bool Release(Entry& entry);
    // Number of assets with an entry (tests).
    static size_t Count();

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Entry>> _entries;
    static AssetHolds& Current();
};

} // namespace Game
