#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/services/economy/MultiplierService.h"
#include "game/shell/services/economy/UpgradesService.h"
#include "game/shell/settings/gameplay/UpgradesSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/upgrade/UpgradeButtonView.h"

#include <memory>

namespace Game {

// The power upgrade button: bought for gems when the balance pays the price, else (ads on, from
// level MinLevelForAds) for a video, else disabled. Its counter shows how many upgrades in a row
// the balance pays (one more when a video is offered), its hand points once that count and the
// level are high enough. Shown at a load, a restart and a character popup closing (from the
// second level, interface on), hidden when the run starts. Not bound: whoever makes it binds it.
class UpgradeButtonController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    // The counter stops here, also when a price of 0 would let it run on.
    static constexpr int MaxAffordable = UpgradeButtonView::MaxCounter;

    UpgradeButtonController(UpgradeButtonView& view, std::shared_ptr<GameModel> model, std::shared_ptr<UpgradesService> upgradesService,
                            std::shared_ptr<MultiplierService> multiplierService, std::shared_ptr<UpgradesSettings> settings,
                            std::shared_ptr<IRewardedVideoService> rewardedVideoService);
    ~UpgradeButtonController() override;

    void Update(float deltaTime) override;

    // How many upgrades in a row from `level` the balance pays (at most MaxAffordable).
    int AffordableCount(int64_t balance, int level) const;

protected:
    void OnDisabled() override;
    void OnDispose() override;

private:
    bool IsAdsAvailable() const;
    void Show();
    void Hide();
    void RefreshLabels();
    void RefreshState();
    void OnClicked();
    void DoUpgrade();
    void Unsubscribe();

    Engine::Handle<UpgradeButtonView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<UpgradesService> _upgradesService;
    std::shared_ptr<MultiplierService> _multiplierService;
    std::shared_ptr<UpgradesSettings> _settings;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    UpgradeType _type = UpgradeType::Power;
    bool _isEventSent = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
REFLECT_TYPE(UpgradeButtonController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
