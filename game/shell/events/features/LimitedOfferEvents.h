#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The limited offer's popup showing and hiding; the offer's module sends them, the HUD's hints
// hear them.
struct LimitedOfferEvents {
    static inline const Corvane::Essence::CorvaneEvent<> Show{};
    static inline const Corvane::Essence::CorvaneEvent<> Hide{};
};

} // namespace Game::Events
