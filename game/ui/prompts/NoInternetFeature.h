#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/FeatureBase.h"

namespace Game {

// The no-internet module, available in development builds and on Android (so always here);
// the composition root does not bind it. Rows when available:
//   NoInternetPopupView (from the scene)
//   NoInternetController (start-up)
//   NoInternetPopupController (made by the popups manager), registered as "NoInternet"
class NoInternetFeature : public Corvane::Essence::FeatureBase {
public:
    NoInternetFeature() = default;

    bool IsAvailable() override;
    void OnFeatureEnabled() override;
};
REFLECT_TYPE(NoInternetFeature);

} // namespace Game
