/*
 * Runs a showing of the offer from the data it is given to the hiding of the popup. OnPopupShown
 * keeps the data and starts a coroutine that loads the skin's picture. A watched video or a cancel
 * click then leads to Hide, and the picture is released when the popup has hidden. _heldPicture
 * links these steps and holds at most one picture at a time.
 */
#include "game/monetization/offers/onetime/OneTimeOfferPopupController.h"

#include "game/features/skinshop/SkinShopEvents.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/monetization/offers/onetime/OneTimeOfferEvents.h"
#include "game/ui/kit/CtaButton.h"

#include <utility>

namespace Game {

OneTimeOfferPopupController::OneTimeOfferPopupController(OneTimeOfferPopupView& view, std::shared_ptr<SkinShopModel> skinShopModel,
                                                         std::shared_ptr<IRewardedVideoService> rewardedVideoService)
    : BasePopupController(view), _view(&view), _skinShopModel(std::move(skinShopModel)),
      _rewardedVideoService(std::move(rewardedVideoService)) {
    view.CancelClicked.AddListener(this, &OneTimeOfferPopupController::OnCancel);
}

OneTimeOfferPopupController::~OneTimeOfferPopupController() { Unsubscribe(); }
void OneTimeOfferPopupController::OnDispose() {
    Unsubscribe();
    ReleasePicture();
}

// Runs from OnDispose and again from the destructor, so no listener is left pointing at a
// destroyed controller. The view is reached through its handle because it may be gone first.
void OneTimeOfferPopupController::Unsubscribe() {
    if (OneTimeOfferPopupView* view = _view.Get()) view->CancelClicked.RemoveListener(this, &OneTimeOfferPopupController::OnCancel);
    if (_ctaButtonController) _ctaButtonController->Success.RemoveListener(this, &OneTimeOfferPopupController::OnSuccess);
}

void OneTimeOfferPopupController::OnInitialized() {
    OneTimeOfferPopupView* view = _view.Get();
    CtaButton* button = view ? view->GetCtaButton() : nullptr;
    // Without the button the popup can still show and be cancelled, but it offers no video.
    if (!button) {
        LogError("The one-time offer popup has no video button.");
        return;
    }
    _ctaButtonController = std::make_shared<CtaButtonController>(*button, RewardedVideoTrigger::OneTimeOffer, _rewardedVideoService);
    AddController(_ctaButtonController);
    _ctaButtonController->Success.AddListener(this, &OneTimeOfferPopupController::OnSuccess);
}

void OneTimeOfferPopupController::OnPopupShown(const OneTimeOfferPopupData& data) {
    // Kept as a copy, because OnSuccess needs the skin long after this call has returned.
    _data = data;
    OneTimeOfferPopupView* view = _view.Get();
    if (!view) return;
    view->PlayShowAnimation();
    if (data.Skin) StartCoroutine(LoadPicture(data.Skin));
}

Engine::Routine OneTimeOfferPopupController::LoadPicture(std::shared_ptr<SkinData> skin) {
    // Held while the popup shows: the catalogue's pictures are loaded on demand.
    ReleasePicture();
    // Set before the wait, so that hiding the popup in mid-load releases this picture too. The
    // coroutine's own shared pointer keeps the skin alive meanwhile.
    _heldPicture = skin;
    Engine::Routine load = skin->SpriteReference.LoadAsync();
    co_await std::move(load);
    // Looked up anew after the wait, during which the view may have been destroyed or the picture
    // released.
    OneTimeOfferPopupView* view = _view.Get();
    if (view && skin->SpriteReference.IsLoaded()) view->SetSprite(skin->Sprite());
}

void OneTimeOfferPopupController::ReleasePicture() {
    if (_heldPicture) _heldPicture->SpriteReference.Release();
    // Cleared so that a second call, such as a disposal after hiding, does not release the same
    // picture twice.
    _heldPicture.reset();
}

void OneTimeOfferPopupController::OnPopupHidden() { ReleasePicture(); }

void OneTimeOfferPopupController::OnSuccess() {
    // A success that arrives when the popup is no longer shown, or for data without a skin,
    // changes nothing.
    if (!IsPopupShown() || !_data || !_data->Skin) return;
    const SkinData& skin = *_data->Skin;
    // The model changes before the events go out, so a listener that asks it finds the new skin.
    _skinShopModel->SetActiveSkin(skin);
    DispatchEvent(Events::SkinShopEvents::SkinChanged, skin.Type());
    DispatchEvent(Events::OneTimeOfferEvents::OfferAccepted);
    Hide();
}

void OneTimeOfferPopupController::OnCancel() {
    if (!IsPopupShown()) return;
    Hide();
}

void OneTimeOfferPopupController::Hide() {
    OneTimeOfferPopupView* view = _view.Get();
    // The view supplies the hide animation; without a view the popup still has to be hidden.
    if (view) HidePopup(view->HideCoroutine());
    else HidePopup();
}

} // namespace Game
