#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// Gun upgrades, sent right after GatesEvents::GunGatePassed with the gate's total upgrade.
struct GunsEvents {
    static inline const Corvane::Essence::CorvaneEvent<float> GunRateUpgrade{};
    static inline const Corvane::Essence::CorvaneEvent<float> GunDamageUpgrade{};
    static inline const Corvane::Essence::CorvaneEvent<float> ResistanceUpgrade{};
};

} // namespace Game::Events
