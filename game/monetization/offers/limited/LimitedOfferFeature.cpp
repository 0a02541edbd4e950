/*
 * Binds the offer's service, providers, view and controllers into the feature's context and
 * registers the popup. Each binding is followed by a Bound call for the same type.
 */
#include "game/monetization/offers/limited/LimitedOfferFeature.h"

#include "framework/context/ContextBase.h"
#include "game/monetization/offers/limited/LimitedOfferController.h"
#include "game/monetization/offers/limited/LimitedOfferMonsterProvider.h"
#include "game/monetization/offers/limited/LimitedOfferPopupController.h"
#include "game/monetization/offers/limited/LimitedOfferPopupView.h"
#include "game/monetization/offers/limited/LimitedOfferService.h"
#include "game/monetization/offers/limited/LimitedOfferSkinProvider.h"
#include "game/monetization/store/INoAdsOffer.h"
#include "game/shell/data/PopupType.h"

#include <functional>
#include <memory>

namespace Game {

void LimitedOfferFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.Bind<LimitedOfferService>();
    Bound<LimitedOfferService>();
    // The factory below keeps this plain pointer, so the context must outlive any resolve of
    // INoAdsOffer.
    Corvane::Essence::ContextBase* owner = &context;
    // Resolves through the context instead of building a second service: the pending, buying and
    // open marks live in the service, and the store must see the same state as the popup.
    context.Container().Bind<INoAdsOffer>(
        std::function<std::shared_ptr<INoAdsOffer>()>([owner] { return owner->GetInstance<LimitedOfferService>(); }));
    Bound<INoAdsOffer>();
    context.Bind<LimitedOfferSkinProvider>();
    Bound<LimitedOfferSkinProvider>();
    context.Bind<LimitedOfferMonsterProvider>();
    Bound<LimitedOfferMonsterProvider>();
    context.BindFromHierarchy<LimitedOfferPopupView>();
    Bound<LimitedOfferPopupView>();
    context.BindController<LimitedOfferController>();
    Bound<LimitedOfferController>();
    context.BindController<LimitedOfferPopupController>().NonLazy();
    Bound<LimitedOfferPopupController>();
    // Ties the popup type to its controller, so that ShowPopup with LimitedOffer can find it.
    RegisterPopup<LimitedOfferPopupController>(PopupType::LimitedOffer);
}

} // namespace Game
