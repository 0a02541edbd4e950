/*
 * Looks up throw targets in one process-wide map of raw, unowned pointers, so a target must be
 * unregistered before it is destroyed.
 */
#include "game/run/throwing/IThrowTarget.h"

#include <map>

namespace Game {

namespace {

std::map<const ChargeableGate*, IThrowTarget*>& Targets() {
    static std::map<const ChargeableGate*, IThrowTarget*> targets;
    return targets;
}

} // namespace

// Registering a gate again replaces its earlier target.
void ThrowTargets::Register(const ChargeableGate* gate, IThrowTarget& target) { Targets()[gate] = &target; }

void ThrowTargets::Unregister(const ChargeableGate* gate) { Targets().erase(gate); }

IThrowTarget* ThrowTargets::Find(const ChargeableGate* gate) {
    auto found = Targets().find(gate);
    return found == Targets().end() ? nullptr : found->second;
}

} // namespace Game
