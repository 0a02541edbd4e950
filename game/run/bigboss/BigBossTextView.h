#pragma once

#include "engine/scene/Component.h"

namespace Game {

// The caption over the big boss's arrival. Shown and hidden at once; the interface kit brings
// its animations.
class BigBossTextView : public Engine::Behaviour<BigBossTextView> {
public:
    BigBossTextView() = default;
    BigBossTextView(const BigBossTextView&) = default;

    void PlayShowAnimation();
    void PlayHideAnimation();
    bool IsShown() const;
};

} // namespace Game
