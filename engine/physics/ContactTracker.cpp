/*
 * Compares this step's touching pairs with the previous step's by merging two sorted lists in one
 * pass.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace Engine {

const ContactTracker::Changes& ContactTracker::Update(const std::vector<ColliderPair>& pairs) {
    std::vector<ColliderPair>& current = _current;
    AssignGrowing(current, pairs);
    for (auto& p : current)
        if (p.B < p.A) std::swap(p.A, p.B);
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());

    _changes.Entered.clear();
    _changes.Stayed.clear();
    _changes.Exited.clear();
    auto old = _touching.begin();
    auto now = current.begin();
    // Both lists are sorted and free of duplicates, so the smaller head is missing from the other
    // list. With old (1,2), (1,3) and new (1,3), (2,3), the pair (1,2) exits, (1,3) stays and
    // (2,3) enters.
    while (old != _touching.end() || now != current.end()) {
        if (now == current.end() || (old != _touching.end() && *old < *now)) {
            _changes.Exited.push_back(*old++);
        } else if (old == _touching.end() || *now < *old) {
            _changes.Entered.push_back(*now++);
        } else {
            _changes.Stayed.push_back(*now++);
            ++old;
        }
    }
    // The old list becomes the scratch buffer, which the next Update overwrites.
    _touching.swap(current);
    return _changes;
}

void ContactTracker::Forget(PhysicsId collider) {
    std::erase_if(_touching, [collider](const ColliderPair& p) { return p.A == collider || p.B == collider; });
}

void ContactTracker::Clear() {
    _touching.clear();
    _changes = {};
}

} // namespace Engine
