#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// Editor keys held this frame (at most one of left and right, and one of up and down, per frame).
struct KeyboardEvents {
    static inline const Corvane::Essence::CorvaneEvent<> LeftKeyPressed{};
    static inline const Corvane::Essence::CorvaneEvent<> RightKeyPressed{};
    static inline const Corvane::Essence::CorvaneEvent<> UpKeyPressed{};
    static inline const Corvane::Essence::CorvaneEvent<> DownKeyPressed{};
};

} // namespace Game::Events
