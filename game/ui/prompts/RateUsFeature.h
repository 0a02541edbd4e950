#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/AbstractFeature.h"

#include <string>
#include <vector>

namespace Game {

// The rate-us module: always available; binds RateUsAndroidController (start-up) on every
// platform.
class RateUsFeature : public Corvane::Essence::AbstractFeature {
public:
    RateUsFeature() = default;

    void OnFeatureEnabled() override;

    const std::vector<std::string>& BoundTypes() const { return _boundTypes; }

private:
    std::vector<std::string> _boundTypes;
};
REFLECT_TYPE(RateUsFeature);

} // namespace Game
