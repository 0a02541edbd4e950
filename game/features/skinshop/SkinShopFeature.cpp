#include "game/features/skinshop/SkinShopFeature.h"

#include "framework/context/ContextBase.h"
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
    // The shop's views, its button and popup controllers and the hat on the hero are bound
    // here, in that order, once the shop's interface is in the game.
    context.BindController<SkinShopStateController>();
    Bound<SkinShopStateController>();
}

} // namespace Game
