#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "framework/popups/BasePopupController.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/data/PopupData.h"
#include "game/ui/kit/HidableObject.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"

#include <memory>

namespace Game {

class TextButton;

// The "loading video" panel with its cancel button.
class AdLoaderPopupView : public Engine::Behaviour<AdLoaderPopupView, HidableObject> {
public:
    AdLoaderPopupView() = default;
    AdLoaderPopupView(const AdLoaderPopupView& other) : Behaviour(other), _cancelButton(other._cancelButton) {}

    Engine::Handle<TextButton> _cancelButton;

    Corvane::Signals::Signal<> CancelClicked;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnCancel() { CancelClicked.Invoke(); }
    bool _isWired = false;
};

// "AdLoader": a video was asked for but none is loaded. It waits (without a time-out) until one
// is ready, then asks for it again with the same trigger and callback and hides; a cancel hides
// it and reports false. StandInPopupAnswers may cancel it (Decline) one frame after the show.
class AdLoaderPopupController : public Corvane::Popups::BasePopupController<AdLoaderPopupData> {
public:
    AdLoaderPopupController(AdLoaderPopupView& view, std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                            std::shared_ptr<StandInPopupAnswers> answers);
    ~AdLoaderPopupController() override;

    void OnCancelClicked();

protected:
    void OnPopupShown(const AdLoaderPopupData& data) override;
    void OnDispose() override;

private:
    Engine::Routine LoadingRoutine();
    void Unsubscribe();

    Engine::Handle<AdLoaderPopupView> _view;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<StandInPopupAnswers> _answers;
};
REFLECT_TYPE(AdLoaderPopupController, Corvane::Popups::BasePopupController<Game::AdLoaderPopupData>);

} // namespace Game
