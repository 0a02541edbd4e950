#pragma once

#include "framework/features/FeatureBase.h"

namespace Game {

// The squad avatars of gym levels as a feature module: the avatar controllers (one per avatar),
// the root the gameplay root makes for Gym levels, the pictures' service, and the avatar and
// layout views of the scene. The composition root does not bind it.
class MonstersAvatarsFeature : public Corvane::Essence::FeatureBase {
public:
    MonstersAvatarsFeature() = default;

    void OnFeatureEnabled() override;
};

} // namespace Game
