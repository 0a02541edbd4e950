#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/AbstractFeature.h"

namespace Game {

// The in-game ad billboard's module: available in builds with ads; binds its settings (read
// from the content folder) and LiveAdsController, made at start-up. The composition root does
// not bind it; the development switch --dormant LiveAds does.
class LiveAdsFeature : public Corvane::Essence::AbstractFeature {
public:
    // What the remote configuration answers until it has a value of its own.
    static constexpr const char* DefaultConfig = "123";
    static constexpr int DefaultRefreshRate = 10;

    LiveAdsFeature() = default;
    void OnFeatureEnabled() override;
    bool IsAvailable() override;
};
REFLECT_TYPE(LiveAdsFeature);

} // namespace Game
