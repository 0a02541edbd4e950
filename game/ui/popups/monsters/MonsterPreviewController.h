#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/datatypes/FloatRange.h"
#include "framework/popups/IPopupsManager.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/settings/interface/MonsterPreviewSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/popups/monsters/MonsterPreviewView.h"

#include <memory>

namespace Game {

class SpriteReference;

// The next locked monster on the win popup: after a beaten boss (GameEvents.BossBeaten, outside
// bonus and gym levels) its large picture loads; the next win popup adds the monster's unlock
// step, fills the percentage from the old progress to the new, and at 100% queues the paid
// "MonsterUnlock" behind the win popup. The picture is let go once that popup has hidden.
class MonsterPreviewController : public Corvane::Essence::Controller {
public:
    MonsterPreviewController(MonsterPreviewView& view, std::shared_ptr<GameModel> model, std::shared_ptr<MonsterPreviewSettings> settings,
                             std::shared_ptr<MonstersService> monstersService,
                             std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);

    bool IsAvailable() const;
    MonsterType PreviewedType() const { return _type; }

protected:
    void OnInitialized() override;
    void OnDispose() override;

private:
    void OnBossBeaten();
    void OnWinPopupShown();
    void OnWinPopupHidden();
    Engine::Routine FillRoutine(Corvane::DataTypes::FloatRange range);

    Engine::Handle<MonsterPreviewView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MonsterPreviewSettings> _settings;
    std::shared_ptr<MonstersService> _monstersService;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    MonsterType _type = MonsterType::Unknown;
    MonsterType _monsterType = MonsterType::Unknown;
    SpriteReference* _loadableSprite = nullptr;
};
REFLECT_TYPE(MonsterPreviewController, Corvane::Essence::Controller);

} // namespace Game
