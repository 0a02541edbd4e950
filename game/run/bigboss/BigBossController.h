#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "framework/popups/IPopupsManager.h"
#include "game/run/bigboss/BigBossView.h"
#include "game/run/monsters/MonstersFactory.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/settings/gameplay/BigBossSettings.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonsterModel.h"

#include <memory>

namespace Engine {
class ParticleSystem;
}

namespace Game {

class MonsterEvolutionView;

// The big boss of the boss level's alternative ending: a giant monster behind the last arena
// that, once the hero and his companion have arrived, trades BattleCycles shots with the
// companion and then hands over to the tap duel (BigBossEvents.BattleMiddle). Nothing creates
// this controller in play, so boss levels run the ordinary arena battle.
class BigBossController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    BigBossController(BigBossView& view, std::shared_ptr<GameModel> model, std::shared_ptr<BigBossSettings> settings,
                      std::shared_ptr<MonstersFactory> factory, std::shared_ptr<MonstersService> monstersService,
                      std::shared_ptr<MonstersSettings> monstersSettings, std::shared_ptr<IAssetsLoader> assetsLoader,
                      std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);

    const std::shared_ptr<MonsterModel>& BossModel() const { return _bossModel; }
    MonsterEvolutionView* BossBody() const { return _bossView.Get(); }

    // Behind the last arena, facing back along the road; the body is made anew.
    void Place();
    void Reset();
    // The exchange of shots with the companion, then BattleMiddle.
    Engine::Routine ExchangeRoutine();

    void Update(float deltaTime) override;

protected:
    void OnInitialized() override;
    void OnDisabled() override;

private:
    struct ShotEffects {
        Engine::Handle<Engine::ParticleSystem> Projectile;
        Engine::Handle<Engine::ParticleSystem> Impact;
    };

    Engine::Routine BodyRoutine();
    Engine::Routine ArrivalRoutine();
    Engine::Routine ShotRoutine(Engine::Vector3 from, Engine::Vector3 to, ShotEffects effects);
    void OnArenaReached();
    void OnBattleWin();
    void OnBattleFailed();
    void DestroyBody();
    Engine::ParticleSystem* MakeEffect(const TemplateRef& prefab);

    Engine::Handle<BigBossView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<BigBossSettings> _settings;
    std::shared_ptr<MonstersFactory> _factory;
    std::shared_ptr<MonstersService> _monstersService;
    std::shared_ptr<MonstersSettings> _monstersSettings;
    std::shared_ptr<IAssetsLoader> _assetsLoader;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::shared_ptr<MonsterModel> _bossModel = std::make_shared<MonsterModel>();
    Engine::Handle<MonsterEvolutionView> _bossView;
    ShotEffects _blue;
    ShotEffects _red;
};
REFLECT_TYPE(BigBossController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
