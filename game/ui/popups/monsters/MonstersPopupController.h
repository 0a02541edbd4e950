#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/popups/BasePopupController.h"
#include "framework/popups/IPopupsManager.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/data/LoadableSprites.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/settings/interface/MonstersPopupSettings.h"
#include "game/ui/popups/monsters/MonstersPopupView.h"

#include <map>
#include <memory>

namespace Game {

// "Monsters": the collection, one item per monster of the unlock queue, each locked, unlocked
// (bought for a video) or owned. The items are made at the first showing and kept; each showing
// sets their looks, reports every unlocked monster's video button ("<Type>Monster") and scrolls
// to the last unlocked monster in queue order. A watched video opens "MonsterUnlock" over the
// collection, free of charge, and shows the item owned; the monster itself becomes owned when
// the player takes that popup's button.
class MonstersPopupController : public Corvane::Popups::BasePopupController<> {
public:
    static constexpr const char* Monster = "Monster";

    MonstersPopupController(MonstersPopupView& view, std::shared_ptr<MonstersPopupSettings> settings,
                            std::shared_ptr<MonstersService> monstersService,
                            std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                            std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                            std::shared_ptr<LoadableSpriteViewsList> loadableSpriteViews);
    ~MonstersPopupController() override;

    MonstersPopupItemView* Item(MonsterType type) const;
    size_t ItemCount() const { return _items.size(); }

protected:
    void OnPopupShown() override;
    void OnDispose() override;

private:
    void CreateItems();
    Engine::Routine ScrollTo(MonstersPopupItemView& item);
    void OnItemClicked(const MonsterType& type);
    void OnClose();
    void Unsubscribe();

    Engine::Handle<MonstersPopupView> _view;
    std::shared_ptr<MonstersPopupSettings> _settings;
    std::shared_ptr<MonstersService> _monstersService;
    // Weak: the popups manager owns this popup's controller, so a strong hold would keep both alive for ever.
    std::weak_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<LoadableSpriteViewsList> _loadableSpriteViews;
    std::map<MonsterType, Engine::Handle<MonstersPopupItemView>> _items;
    bool _isInitialized = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
REFLECT_TYPE(MonstersPopupController, Corvane::Popups::BasePopupController<>);

} // namespace Game
