#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The one-time offer's moments.
struct OneTimeOfferEvents {
    // The offered hat was earned with a video and is worn.
    static inline const Corvane::Essence::CorvaneEvent<> OfferAccepted{};
};

} // namespace Game::Events
