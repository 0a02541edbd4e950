/*
 * Shared event objects for pickups: Received and Thrown carry the CollectableType, so one listener
 * can serve several kinds, Claim carries a whole claim record, and the others are bare signals
 * whose kind is fixed by the member chosen.
 */
#pragma once

#include "framework/events/CorvaneEvent.h"
#include "game/shell/data/CollectableRecords.h"
#include "game/shell/data/LevelObjectEnums.h"

namespace Game::Events {

// Pickups collected, thrown and credited.
struct CollectablesEvents {
    static inline const Corvane::Essence::CorvaneEvent<CollectableType> Received{};
    static inline const Corvane::Essence::CorvaneEvent<CollectableType> Thrown{};
    static inline const Corvane::Essence::CorvaneEvent<> EggCollected{};
    static inline const Corvane::Essence::CorvaneEvent<> KeyCollected{};
    static inline const Corvane::Essence::CorvaneEvent<> GemCollected{};
    static inline const Corvane::Essence::CorvaneEvent<> EggThrown{};
    static inline const Corvane::Essence::CorvaneEvent<CollectableClaimData> Claim{};
};

} // namespace Game::Events
