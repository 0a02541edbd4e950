/*
 * Finds the template for a pickup type through a lazily built index, and works out the delay
 * between shots from the charge values.
 */
#include "game/shell/settings/gameplay/ThrowingSettings.h"

#include <algorithm>
#include <stdexcept>

namespace Game {

const TemplateRef& ThrowingSettings::GetPrefab(CollectableType type) const {
    if (!_prefabsDictionary) {
        // Holds positions in _prefabs, not pointers, so a copied settings object still looks into
        // its own list. A later entry of the same type wins.
        std::map<CollectableType, size_t> byType;
        for (size_t i = 0; i < _prefabs.size(); ++i) byType[_prefabs[i].Type] = i;
        _prefabsDictionary = std::move(byType);
    }
    auto found = _prefabsDictionary->find(type);
    if (found == _prefabsDictionary->end()) {
        throw std::out_of_range("[ThrowingSettings] No throwable template for " + ToString(type) + ".");
    }
    return _prefabs[found->second].Prefab;
}

float ThrowingSettings::GetDelay(int capacity, int gunsNum) const {
    // A float division by 0 would give MaxDelay through an infinity; said directly instead.
    if (capacity <= 0) return MaxDelay * static_cast<float>(gunsNum);
    // With MaxDelay 0.5, ChargeDuration 2, a capacity of 10 and 3 guns: min(0.5, 0.2) × 3 = 0.6.
    return std::min(MaxDelay, ChargeDuration / static_cast<float>(capacity)) * static_cast<float>(gunsNum);
}

} // namespace Game
