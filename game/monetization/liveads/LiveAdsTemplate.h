#pragma once

#include "engine/math/Color.h"

namespace Game {

// The billboard's template "LiveAds/Container", built from primitives: per service a board with
// a placeholder picture painted in code, a frame in FrameColor (shown once an ad is in), two
// propellers on posts, and a pop-in and pop-out scale tween.
class LiveAdsTemplate {
public:
    static constexpr const char* Path = "LiveAds/Container";
    // Strong enough to pick out beside the road in a screenshot, and in no level look.
    static inline const Engine::Color FrameColor{1.0f, 0.1f, 0.85f, 1.0f};

    static void Register();
};

} // namespace Game
