/*
 * Holds compile-time colour constants, read through the nested struct without an instance.
 */
#pragma once

#include "engine/math/Color.h"

namespace Corvane::Utils {

// Colours of the framework's debug drawings.
class CorvaneGUI {
public:
    struct Colors {
        static constexpr Engine::Color Red{0.8f, 0.6f, 0.6f, 1.0f};
        static constexpr Engine::Color Green{0.4f, 0.6f, 0.4f, 1.0f};
        static constexpr Engine::Color Blue{0.6f, 0.6f, 0.8f, 1.0f};
        static constexpr Engine::Color Gray{0.3f, 0.3f, 0.3f, 1.0f};
        // This one and Brown are translucent with alpha 0.6, unlike the four opaque colours above.
        static constexpr Engine::Color Yellow{0.8f, 0.8f, 0.2f, 0.6f};
        static constexpr Engine::Color Brown{0.7f, 0.5f, 0.2f, 0.6f};
    };
};

} // namespace Corvane::Utils
