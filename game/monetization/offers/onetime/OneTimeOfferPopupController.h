#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/popups/BasePopupController.h"
#include "game/features/skinshop/model/SkinShopModel.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/monetization/offers/onetime/OneTimeOfferPopupData.h"
#include "game/monetization/offers/onetime/OneTimeOfferPopupView.h"

#include <memory>
#include <optional>

namespace Game {

class CtaButtonController;

// "OneTimeOffer": shows the offered hat; a watched video (the call-to-action with the trigger
// OneTimeOffer) makes it the worn hat, dispatches SkinShopEvents.SkinChanged and
// OneTimeOfferEvents.OfferAccepted and hides the popup. A video not watched to its end leaves the
// offer up; the cancel button hides it without a reward.
class OneTimeOfferPopupController : public Corvane::Popups::BasePopupController<OneTimeOfferPopupData> {
public:
    OneTimeOfferPopupController(OneTimeOfferPopupView& view, std::shared_ptr<SkinShopModel> skinShopModel,
                                std::shared_ptr<IRewardedVideoService> rewardedVideoService);
    ~OneTimeOfferPopupController() override;

    CtaButtonController* CtaController() const { return _ctaButtonController.get(); }
    const std::optional<OneTimeOfferPopupData>& CurrentData() const { return _data; }

protected:
    void OnInitialized() override;
    void OnPopupShown(const OneTimeOfferPopupData& data) override;
    void OnPopupHidden() override;
    void OnDispose() override;

private:
    Engine::Routine LoadPicture(std::shared_ptr<SkinData> skin);
    void ReleasePicture();
    void OnSuccess();
    void OnCancel();
    void Hide();
    void Unsubscribe();

    Engine::Handle<OneTimeOfferPopupView> _view;
    std::shared_ptr<SkinShopModel> _skinShopModel;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<CtaButtonController> _ctaButtonController;
    std::optional<OneTimeOfferPopupData> _data;
    std::shared_ptr<SkinData> _heldPicture;
};
REFLECT_TYPE(OneTimeOfferPopupController, Corvane::Popups::BasePopupController<OneTimeOfferPopupData>);

} // namespace Game
