/*
 * Payload-free shared signals for badges, with the start and the completion of an unlock as
 * separate events.
 */
#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The badges module's moments.
struct BadgesEvents {
    static inline const Corvane::Essence::CorvaneEvent<> UnlockStart{};
    static inline const Corvane::Essence::CorvaneEvent<> UnlockComplete{};
    static inline const Corvane::Essence::CorvaneEvent<> Shown{};
};

} // namespace Game::Events
