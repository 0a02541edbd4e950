#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/events/Signal.h"

namespace Game {

// What NoAdsButtonController needs of the HUD's no-ads button (NoAdsButtonView implements it).
class INoAdsButtonView {
public:
    virtual ~INoAdsButtonView() = default;
    virtual Corvane::Signals::Signal<>& Clicked() = 0;
    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The icon's rotation about Z, in degrees.
    virtual void SetIconRotation(float degrees) = 0;
};
REFLECT_INTERFACE(INoAdsButtonView);

} // namespace Game
