#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/popups/BasePopupController.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/settings/interface/WinPopupSettings.h"
#include "game/shell/state/PlayerStateData.h"
#include "game/ui/localization/LocalizationService.h"
#include "game/ui/popups/level/WinPopupView.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"

#include <cstdint>
#include <memory>

namespace Game {

class CtaButtonController;

// "Win": counts up the level's gems, offers the multiplied claim (for a video once ads are on,
// with the swinging gauge from a given level on) and the plain claim, pays the gems and asks
// for the next level. StandInPopupAnswers may answer it one frame after it shows: Accept
// presses the multiplied claim, Decline the plain one (the multiplied one where it is hidden).
class WinPopupController : public Corvane::Popups::BasePopupController<WinPopupData> {
public:
    static constexpr const char* LevelFormat = "LevelFormat";
    static constexpr const char* ClaimFormat = "ClaimFormat";

    WinPopupController(WinPopupView& view, std::shared_ptr<WinPopupSettings> settings, std::shared_ptr<PlayerStateData> playerState,
                       std::shared_ptr<LocalizationService> localizationService,
                       std::shared_ptr<IRewardedVideoService> rewardedVideoService, std::shared_ptr<StandInPopupAnswers> answers);
    ~WinPopupController() override;

    // The multiplier the multiplied claim pays, and its amount: the single-precision product
    // truncated toward zero.
    float Multiplier() const { return _multiplier; }
    int64_t MultipliedRewards() const;
    bool IsGaugeActive() const { return _isGaugeActive; }
    CtaButtonController* CtaController() const { return _ctaButtonController.get(); }

    // What the views' signals do.
    void OnCtaPressed();
    void OnClaimClicked();

protected:
    void OnInitialized() override;
    void OnPopupShown(const WinPopupData& data) override;
    void OnPopupHidden() override;
    void OnDispose() override;

private:
    void UpdateRewards();
    void InitGauge(const WinPopupData& data);
    void OnCtaSuccess();
    void Claim(int64_t amount, Engine::Vector3 position);
    void Answer(StandInAnswer answer);
    Engine::Routine GaugeRoutine();
    Engine::Routine RewardsRoutine(int64_t rewards);
    Engine::Routine ClaimRoutine(int64_t amount, Engine::Vector3 position);
    void Unsubscribe();

    Engine::Handle<WinPopupView> _view;
    std::shared_ptr<WinPopupSettings> _settings;
    std::shared_ptr<PlayerStateData> _playerState;
    std::shared_ptr<LocalizationService> _localizationService;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<StandInPopupAnswers> _answers;
    std::shared_ptr<CtaButtonController> _ctaButtonController;
    bool _isGaugeActive = false;
    bool _isClaiming = false;
    float _multiplier = 0.0f;
};
REFLECT_TYPE(WinPopupController, Corvane::Popups::BasePopupController<Game::WinPopupData>);

} // namespace Game
