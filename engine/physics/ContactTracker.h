#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <algorithm>
#include <vector>

namespace Engine {

// Turns the pairs touching at each step into enter / stay / exit lists by comparing them with the
// previous step. All lists are sorted by pair (lower id first), which is creation order.
class ContactTracker {
public:
    struct Changes {
        std::vector<ColliderPair> Entered;
        std::vector<ColliderPair> Stayed;
        std::vector<ColliderPair> Exited;
    };

    // `current` need not be sorted or unique. Reuses its buffers: a steady step allocates nothing.
    const Changes& Update(const std::vector<ColliderPair>& current);

    // Copies `from` into `to`, growing `to` at least twice over when it must grow (a plain
    // assign grows to the exact size, so a count that creeps up one pair at a time would
    // allocate at each new maximum).
    static void AssignGrowing(std::vector<ColliderPair>& to, const std::vector<ColliderPair>& from) {
        if (to.capacity() < from.size()) to.reserve(std::max(from.size(), 2 * to.capacity()));
        to.assign(from.begin(), from.end());
    }
    // Drops every pair with this collider without reporting an exit: a collider switched off,
    // deactivated or destroyed leaves its contacts silently, and enters again when it comes back.
    void Forget(PhysicsId collider);
    const std::vector<ColliderPair>& Touching() const { return _touching; }
    void Clear();

private:
    std::vector<ColliderPair> _touching;
    std::vector<ColliderPair> _current;
    Changes _changes;
};

} // namespace Engine
