#pragma once

#include "framework/events/CorvaneEvent.h"

#include <memory>

namespace Game {
// A hat of the skin catalogue, defined with the skin shop.
class SkinData;
} // namespace Game

namespace Game::Events {

// The skin-teasing module's moments.
struct SkinTeasingEvents {
    // The teased hat was won; the catalogue entry is shared, not copied.
    static inline const Corvane::Essence::CorvaneEvent<std::shared_ptr<SkinData>> SkinCollected{};
};

} // namespace Game::Events
