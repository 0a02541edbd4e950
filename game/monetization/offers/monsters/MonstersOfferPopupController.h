#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/popups/BasePopupController.h"
#include "framework/popups/IPopupsManager.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/monetization/offers/monsters/MonstersOfferPopupView.h"
#include "game/monetization/offers/monsters/MonstersOfferSettings.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/services/monsters/MonstersService.h"

#include <memory>
#include <vector>

namespace Game {

class CtaButtonController;

// "MonstersOffer": each showing takes MonstersInOffer monsters for the offer (which marks them
// offered and saves the monster state, so a declined offer does not come back with them), loads
// their large pictures and shows them. A watched video (trigger MonstersOffer) hides the popup
// and, once it has hidden, opens one free "MonsterUnlock" per monster in turn, each after the
// popup queue emptied, and then reloads the level (LevelEvents.Load). Cancel hides it with no
// reward. Hiding releases the loaded pictures.
class MonstersOfferPopupController : public Corvane::Popups::BasePopupController<> {
public:
    MonstersOfferPopupController(MonstersOfferPopupView& view, std::shared_ptr<MonstersService> monstersService,
                                 std::shared_ptr<MonstersOfferSettings> settings,
                                 std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                 std::shared_ptr<IAssetsLoader> assetsLoader, std::shared_ptr<IRewardedVideoService> rewardedVideoService);
    ~MonstersOfferPopupController() override;

    CtaButtonController* CtaController() const { return _ctaButtonController.get(); }
    const std::vector<MonsterType>& OfferedMonsters() const { return _monsters; }
    bool IsMonstersUnlocked() const { return _isMonstersUnlocked; }

protected:
    void OnInitialized() override;
    void OnPopupShown() override;
    void OnPopupHidden() override;
    void OnDispose() override;

private:
    Engine::Routine ShowRoutine();
    Engine::Routine UnlockRoutine(std::vector<MonsterType> monsters);
    void ReleaseSprites();
    void OnSuccess();
    void OnCancel();
    void Hide();
    void Unsubscribe();

    Engine::Handle<MonstersOfferPopupView> _view;
    std::shared_ptr<MonstersService> _monstersService;
    std::shared_ptr<MonstersOfferSettings> _settings;
    std::weak_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::shared_ptr<IAssetsLoader> _assetsLoader;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<CtaButtonController> _ctaButtonController;
    bool _isMonstersUnlocked = false;
    std::vector<MonsterType> _monsters;
    std::vector<SpriteReference*> _sprites;
    // The pictures whose load was started, and so are held until released.
    std::vector<SpriteReference*> _heldSprites;
};
REFLECT_TYPE(MonstersOfferPopupController, Corvane::Popups::BasePopupController<>);

} // namespace Game
