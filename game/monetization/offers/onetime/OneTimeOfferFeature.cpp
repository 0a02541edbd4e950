/*
 * Binds the offer's parts into the context when the feature is enabled: the model and the
 * providers, then the view, then the two controllers. The popup controller is registered last,
 * under the popup type that opens it. Each binding is followed by a Bound call for the same type.
 */
#include "game/monetization/offers/onetime/OneTimeOfferFeature.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/context/ContextBase.h"
#include "game/monetization/offers/onetime/OneTimeOfferController.h"
#include "game/monetization/offers/onetime/OneTimeOfferModel.h"
#include "game/monetization/offers/onetime/OneTimeOfferPopupContent.h"
#include "game/monetization/offers/onetime/OneTimeOfferPopupController.h"
#include "game/monetization/offers/onetime/OneTimeOfferPopupView.h"
#include "game/monetization/offers/onetime/OneTimeOfferSkinProvider.h"
#include "game/monetization/offers/onetime/OneTimeOfferStateProvider.h"
#include "game/shell/data/PopupType.h"

namespace Game {

namespace {

// The scene's view, or one built from primitives under the context's canvas.
OneTimeOfferPopupView& FindOrBuildView(Corvane::Essence::ContextBase& context) {
    Engine::GameObject& root = context.GetGameObject();
    // A view already under the context's object wins, so a scene can bring its own layout.
    if (auto* view = root.GetComponentInChildren<OneTimeOfferPopupView>(true)) return *view;
    auto* canvas = root.GetComponentInChildren<Engine::Canvas>(true);
    return OneTimeOfferPopupContent::Build(canvas ? canvas->GetTransform() : root.GetTransform());
}

} // namespace

void OneTimeOfferFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.Bind<OneTimeOfferModel>();
    Bound<OneTimeOfferModel>();
    context.Bind<OneTimeOfferSkinProvider>();
    Bound<OneTimeOfferSkinProvider>();
    context.Bind<OneTimeOfferStateProvider>();
    Bound<OneTimeOfferStateProvider>();
    // Bound as an instance, because the view already exists by now, while the other parts are
    // bound by type.
    context.BindInstance(FindOrBuildView(context));
    Bound<OneTimeOfferPopupView>();
    context.BindController<OneTimeOfferController>();
    Bound<OneTimeOfferController>();
    context.BindController<OneTimeOfferPopupController>().NonLazy();
    Bound<OneTimeOfferPopupController>();
    // OneTimeOfferController passes this same popup type to ShowPopup, so the two must stay equal.
    RegisterPopup<OneTimeOfferPopupController>(PopupType::OneTimeOffer);
}

} // namespace Game
