#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/AbstractFeature.h"

namespace Game {

// The rate-us module: always available; binds RateUsAndroidController (start-up) on every
// platform.
class RateUsFeature : public Corvane::Essence::AbstractFeature {
public:
    RateUsFeature() = default;

    void OnFeatureEnabled() override;
};
REFLECT_TYPE(RateUsFeature);

} // namespace Game
