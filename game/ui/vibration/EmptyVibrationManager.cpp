/*
 * Records requests in counters indexed by the type's numeric value, plus a bounded history.
 */
#include "game/ui/vibration/EmptyVibrationManager.h"

namespace Game {

EmptyVibrationManager::EmptyVibrationManager() { _history.reserve(HistoryCapacity); }

void EmptyVibrationManager::PlayVibration(VibrationType type) {
    const auto index = static_cast<size_t>(type);
    // A value past the seven counters still enters the total and the history.
    if (index < _counts.size()) ++_counts[index];
    ++_total;
    // At 256 entries the oldest goes first, so the push stays within the reserved buffer.
    if (_history.size() == HistoryCapacity) _history.erase(_history.begin());
    _history.push_back(type);
}

uint64_t EmptyVibrationManager::Count(VibrationType type) const {
    const auto index = static_cast<size_t>(type);
    return index < _counts.size() ? _counts[index] : 0;
}

void EmptyVibrationManager::Clear() {
    _counts.fill(0);
    _total = 0;
    _history.clear();
}

} // namespace Game
