#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/AbstractFeature.h"

namespace Game {

// The audio ads module: always available; binds AudioAdsController. The composition root does
// not bind it; the development switch --dormant AudioAds does.
class AudioAdsFeature : public Corvane::Essence::AbstractFeature {
public:
    AudioAdsFeature() = default;
    void OnFeatureEnabled() override;
    bool IsAvailable() override { return true; }
};
REFLECT_TYPE(AudioAdsFeature);

} // namespace Game
