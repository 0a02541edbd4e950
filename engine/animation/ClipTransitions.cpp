/*
 * Looks up fade times by clip name, from the most specific entry to the default.
 */
#include "engine/animation/ClipTransitions.h"

namespace Engine {

// DefaultFade keeps its value.
void ClipTransitions::Clear() {
    _pairs.clear();
    _fromAny.clear();
    _toAny.clear();
}

float ClipTransitions::Fade(const std::string& from, const std::string& to) const {
    if (auto it = _pairs.find({from, to}); it != _pairs.end()) return it->second;
    // With 0.1 set from "Run" to any and 0.3 from any to "Idle", going from "Run" to "Idle" gives
    // 0.1.
    if (auto it = _toAny.find(from); it != _toAny.end()) return it->second;
    if (auto it = _fromAny.find(to); it != _fromAny.end()) return it->second;
    return DefaultFade;
}

} // namespace Engine
