#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/animation/tweens/Tween.h"
#include "framework/events/Signal.h"
#include "framework/popups/BasePopupController.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"

#include <memory>
#include <string>

namespace Game {

class CtaButton;
class CtaButtonController;
class TextButton;

// The revive offer's panel: the video button (usable while the show animation runs) and the
// decline button.
class RevivePopupView : public Engine::Behaviour<RevivePopupView> {
public:
    using Tween = Corvane::Animation::Base::Tween;

    RevivePopupView() = default;
    RevivePopupView(const RevivePopupView& other)
        : Behaviour(other), _animator(other._animator), _buttonRevive(other._buttonRevive), _buttonCancel(other._buttonCancel) {}

    // Set when the view is built; the show animation's length is how long the offer lasts.
    Engine::Handle<Tween> _animator;
    Engine::Handle<CtaButton> _buttonRevive;
    Engine::Handle<TextButton> _buttonCancel;

    Corvane::Signals::Signal<> CancelClicked;

    CtaButton* GetCtaButton() const { return _buttonRevive.Get(); }
    // Enables the revive button, shows the panel, plays the show animation (real time) and then
    // disables the revive button.
    Engine::Routine ShowCoroutine();
    void SetButtonText(const std::string& text);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnCancel() { CancelClicked.Invoke(); }
    bool _isWired = false;
};

// "Revive": a watched video revives (LevelEvents.Revive), declining restarts (LevelEvents.Restart).
// The video is always asked for, also after the no-ads purchase. StandInPopupAnswers may answer
// one frame after the show: Accept clicks the revive button, Decline the decline button.
class RevivePopupController : public Corvane::Popups::BasePopupController<> {
public:
    static constexpr const char* ReviveText = "REVIVE";
    static constexpr const char* KillBossText = "KILL BOSS!";
    static constexpr const char* BeatThemText = "BEAT THEM!";

    RevivePopupController(RevivePopupView& view, std::shared_ptr<GameModel> model,
                          std::shared_ptr<IRewardedVideoService> rewardedVideoService, std::shared_ptr<StandInPopupAnswers> answers);
    ~RevivePopupController() override;

    CtaButtonController* CtaController() const { return _ctaButtonController.get(); }

protected:
    void OnInitialized() override;
    void OnPopupShown() override;
    void OnDispose() override;

private:
    void OnRevive();
    void OnCancel();
    void Answer(StandInAnswer answer);
    void Unsubscribe();

    Engine::Handle<RevivePopupView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<StandInPopupAnswers> _answers;
    std::shared_ptr<CtaButtonController> _ctaButtonController;
};
REFLECT_TYPE(RevivePopupController, Corvane::Popups::BasePopupController<>);

} // namespace Game
