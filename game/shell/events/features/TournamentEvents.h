#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The tournament module's moments. The module is not bound in this build, so nothing sends
// them in play; the sounds still hear them.
struct TournamentEvents {
    // The stars of a finished tournament fly to the player's place.
    static inline const Corvane::Essence::CorvaneEvent<> AnimateStars{};
};

} // namespace Game::Events
