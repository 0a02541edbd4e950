#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The words module's moments.
struct WordsEvents {
    // Seconds left of the current word.
    static inline const Corvane::Essence::CorvaneEvent<int> TimerTick{};
    // A new word began.
    static inline const Corvane::Essence::CorvaneEvent<> TimerReset{};
    static inline const Corvane::Essence::CorvaneEvent<> LetterCollected{};
    // The word's prize was a skin.
    static inline const Corvane::Essence::CorvaneEvent<> SkinTaken{};
};

} // namespace Game::Events
