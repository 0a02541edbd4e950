#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/events/Signal.h"

namespace Game {

// A call-to-action button as the call-to-action logic drives it: whether it asks for a video,
// and its click and show signals.
class ICtaButton {
public:
    virtual ~ICtaButton() = default;
    virtual bool IsAdsEnabled() const = 0;
    virtual Corvane::Signals::Signal<>& Clicked() = 0;
    virtual Corvane::Signals::Signal<>& Showed() = 0;
};
REFLECT_INTERFACE(ICtaButton);

} // namespace Game
