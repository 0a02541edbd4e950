#pragma once

#include "game/features/skinshop/model/SkinData.h"

#include <memory>

namespace Game {

// What "OneTimeOffer" shows: the offered hat.
struct OneTimeOfferPopupData {
    std::shared_ptr<SkinData> Skin;
};

} // namespace Game
