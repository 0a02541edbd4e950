#pragma once

#include "engine/reflect/Reflect.h"

namespace Game {

// An offer that sells the no-ads product in a popup of its own. The no-ads button asks it before
// buying directly; the offer's module implements it, so the store does not depend on the offer.
class INoAdsOffer {
public:
    virtual ~INoAdsOffer() = default;
    virtual bool IsOfferAvailable() const = 0;
};
REFLECT_INTERFACE(INoAdsOffer);

} // namespace Game
