/*
 * Shared event objects for gates. The payload-free ones only say that something happened, while
 * the others point at the gate concerned, so one listener can serve many gates.
 */
#pragma once

#include "framework/events/CorvaneEvent.h"
#include "game/shell/data/ViewTypes.h"

namespace Game::Events {

// Gates charged, entered and passed.
struct GatesEvents {
    static inline const Corvane::Essence::CorvaneEvent<> EvoGateCharged{};
    static inline const Corvane::Essence::CorvaneEvent<> EvoGatePassed{};
    // A raw pointer owns nothing: a listener that keeps it past the call must know the gate still
    // exists.
    static inline const Corvane::Essence::CorvaneEvent<ChargeableGate*> GateTriggered{};
    static inline const Corvane::Essence::CorvaneEvent<> HealGatePassed{};
    static inline const Corvane::Essence::CorvaneEvent<ChargeableGate*> GateCharged{};
    static inline const Corvane::Essence::CorvaneEvent<ChargeableGate*> GateEnter{};
    static inline const Corvane::Essence::CorvaneEvent<ChargeableGate*> GateLeave{};
    static inline const Corvane::Essence::CorvaneEvent<GunGateView*> GunGatePassed{};
};

} // namespace Game::Events
