#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Updatable.h"
#include "framework/popups/BasePopupController.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/settings/interface/MonsterUnlockPopupSettings.h"
#include "game/shell/settings/monsters/MonsterSettingsData.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/state/PlayerStateData.h"
#include "game/ui/popups/monsters/MonsterUnlockPopupView.h"

#include <memory>
#include <optional>

namespace Game {

class CtaButtonController;
class MonsterEvolutionView;

// "MonsterUnlock": presents a monster's three evolutions in 3D (the smallest left, the largest in
// the centre, the middle one right) under two turning rays. Its call-to-action makes the monster
// owned, after a video unless the data says it is free; in the paid form the cancel button leaves
// it Unlocked, to be bought later from the collection. Hiding, and the popups being cleared on a
// restart, remove the preview monsters and save the monster state.
class MonsterUnlockPopupController : public Corvane::Popups::BasePopupController<MonsterUnlockData>,
                                     public Corvane::Essence::IUpdatable {
public:
    MonsterUnlockPopupController(MonsterUnlockPopupView& view, std::shared_ptr<MonsterUnlockPopupSettings> settings,
                                 std::shared_ptr<MonstersSettings> monstersSettings, std::shared_ptr<MonstersService> monstersService,
                                 std::shared_ptr<PlayerStateData> playerState, std::shared_ptr<IAssetsLoader> assetsLoader,
                                 std::shared_ptr<IRewardedVideoService> rewardedVideoService);
    ~MonsterUnlockPopupController() override;

    void Update(float deltaTime) override;

    MonsterType ShownType() const { return _monsterType; }
    bool HasPreview() const { return _leftMonster.Get() != nullptr; }
    MonsterEvolutionView* LeftMonster() const { return _leftMonster.Get(); }
    MonsterEvolutionView* CenterMonster() const { return _centerMonster.Get(); }
    MonsterEvolutionView* RightMonster() const { return _rightMonster.Get(); }
    CtaButtonController* CtaController() const { return _ctaButtonController.get(); }

protected:
    void OnInitialized() override;
    void OnPopupShown(const MonsterUnlockData& data) override;
    void OnPopupHidden() override;
    void OnDispose() override;

private:
    Engine::Routine ShowRoutine(MonsterType type);
    MonsterEvolutionView* CreateMonster(const MonsterEvolutionData& evolution, Engine::Transform& container);
    void PlaceMonsters();
    void ClearPreview();
    void OnBuy();
    void OnCancel();
    void Unsubscribe();

    Engine::Handle<MonsterUnlockPopupView> _view;
    std::shared_ptr<MonsterUnlockPopupSettings> _settings;
    std::shared_ptr<MonstersSettings> _monstersSettings;
    std::shared_ptr<MonstersService> _monstersService;
    std::shared_ptr<PlayerStateData> _playerState;
    std::shared_ptr<IAssetsLoader> _assetsLoader;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<CtaButtonController> _ctaButtonController;
    MonsterType _monsterType = MonsterType::Unknown;
    std::optional<MonsterPreviewData> _previewData;
    Engine::Handle<MonsterEvolutionView> _leftMonster;
    Engine::Handle<MonsterEvolutionView> _centerMonster;
    Engine::Handle<MonsterEvolutionView> _rightMonster;
};
REFLECT_TYPE(MonsterUnlockPopupController, Corvane::Popups::BasePopupController<MonsterUnlockData>, Corvane::Essence::IUpdatable);

} // namespace Game
