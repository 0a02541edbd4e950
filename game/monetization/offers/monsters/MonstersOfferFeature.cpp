/*
 * Plugs the monsters offer into a context when the feature is enabled. It finds or builds the
 * popup's view, binds it with the start-up controller and the popup controller, then registers the
 * latter under the popup type that the start-up controller asks for.
 */
#include "game/monetization/offers/monsters/MonstersOfferFeature.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/context/ContextBase.h"
#include "game/monetization/offers/monsters/MonstersOfferController.h"
#include "game/monetization/offers/monsters/MonstersOfferPopupContent.h"
#include "game/monetization/offers/monsters/MonstersOfferPopupController.h"
#include "game/monetization/offers/monsters/MonstersOfferPopupView.h"
#include "game/monetization/offers/monsters/MonstersOfferSettings.h"
#include "game/shell/data/PopupType.h"

namespace Game {

namespace {

MonstersOfferPopupView& FindOrBuildView(Corvane::Essence::ContextBase& context) {
    Engine::GameObject& root = context.GetGameObject();
    if (auto* view = root.GetComponentInChildren<MonstersOfferPopupView>(true)) return *view;
    // The slot count comes from the bound settings, or from default-constructed ones when none are
    // bound, so the view can be built either way.
    const int slots = context.Container().HasBinding<MonstersOfferSettings>() ? context.GetInstance<MonstersOfferSettings>()->MonstersInOffer
                                                                              : MonstersOfferSettings().MonstersInOffer;
    auto* canvas = root.GetComponentInChildren<Engine::Canvas>(true);
    // Without a canvas the popup is attached to the context's root object.
    return MonstersOfferPopupContent::Build(canvas ? canvas->GetTransform() : root.GetTransform(), slots);
}

} // namespace

void MonstersOfferFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    // The view is bound ahead of the popup controller because that controller's constructor takes
    // it by reference.
    context.BindInstance(FindOrBuildView(context));
    Bound<MonstersOfferPopupView>();
    context.BindController<MonstersOfferController>();
    Bound<MonstersOfferController>();
    context.BindController<MonstersOfferPopupController>().NonLazy();
    Bound<MonstersOfferPopupController>();
    RegisterPopup<MonstersOfferPopupController>(PopupType::MonstersOffer);
}

} // namespace Game
