#include "game/features/skinshop/SkinShopFeature.h"

#include "framework/context/ContextBase.h"
#include "game/features/skinshop/HeroSkinController.h"
#include "game/features/skinshop/SkinShopEconomyService.h"
#include "game/features/skinshop/SkinShopService.h"
#include "game/features/skinshop/SkinShopStateController.h"
#include "game/features/skinshop/model/SkinShopModel.h"

namespace Game {

void SkinShopFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.Bind<SkinShopModel>();
    Bound<SkinShopModel>();
    context.Bind<SkinShopService>();
    Bound<SkinShopService>();
    context.Bind<ISkinShopEconomyService, SkinShopEconomyService>();
    Bound<ISkinShopEconomyService>();
    // The shop's views and its earn-gems button controller come here once the shop's
    // interface is in the game.
    context.BindController<HeroSkinController>();
    Bound<HeroSkinController>();
    // The shop button's and the popup's controllers come here with the shop's interface.
    context.BindController<SkinShopStateController>();
    Bound<SkinShopStateController>();
}

} // namespace Game
