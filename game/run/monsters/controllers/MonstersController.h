#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "game/run/monsters/controllers/MonsterBadController.h"
#include "game/run/monsters/MonsterControllersPool.h"
#include "game/run/monsters/controllers/MonsterGoodController.h"
#include "game/run/monsters/MonstersFactory.h"
#include "game/shell/data/AnimationEnums.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/data/MonsterRecords.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/ShootSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

class MonsterEvolutionView;
class MonsterView;

// The monsters of the level being played: it answers the spawn requests of the level's load
// through two pools of monster controllers (squad and enemies, its children), keeps the monster
// lists of the game model, places the enemy team at the arena, and applies what happens to the
// squad as a whole: obstacle damage, evolution and devolution, healing, death and revival. Its
// effects are frame routines of its own, stopped when the squad is reset.
class MonstersController : public Corvane::Essence::Controller {
public:
    using GoodPool = MonsterControllersPool<MonsterGoodController>;
    using BadPool = MonsterControllersPool<MonsterBadController>;

    MonstersController(std::shared_ptr<GameModel> model, std::shared_ptr<MonstersSettings> settings,
                       std::shared_ptr<RoadService> road, std::shared_ptr<ShootSettings> shootSettings,
                       std::shared_ptr<MonstersFactory> factory);

    GoodPool& GoodMonstersPool() const { return *_goodPool; }
    BadPool& BadMonstersPool() const { return *_badPool; }

    // The named operations (reached through the events in play; public for the developer tools
    // and tests).
    void AddToSquad(const MonsterDataPtr& monster);
    void ApplyDamage(const MonsterDataPtr& monster);
    void Upgrade(const MonsterDataPtr& monster, MonsterSize size, AnimationTrigger trigger);
    // Each gun of the new evolution takes the rate and damage of the old evolution's gun at its
    // place, or the settings' values for its own size when the old one has none there.
    void UpdateGunRateAndDamage(MonsterEvolutionView* oldEvolution, MonsterEvolutionView* newEvolution);
    // The monsters at their fight slots of the current battle arena (their rotation untouched).
    void AlignMonsters(const std::vector<MonsterDataPtr>& monsters, MonsterCategory category);
    void ReviveMonster(const MonsterDataPtr& monster, AnimationTrigger trigger);

protected:
    void OnInitialized() override;

private:
    void ResetSquad();
    void OnRestart();
    void OnLoaded();
    void OnClear();
    void OnRevive();
    void SpawnGoodMonster(const MonsterSpawnData& data);
    void SpawnBadMonsters(const BadMonstersTeamData& team);
    void SpawnBadMonster(const BadMonsterData& data);
    void OnAddToSquad(const MonsterDataPtr& monster) { AddToSquad(monster); }
    void OnDying(const MonsterDataPtr& monster);
    void OnDamaged(const MonsterDataPtr& monster) { ApplyDamage(monster); }
    void OnHeroDamaged(const HeroDamageSource& source);
    void OnUpgrade();
    void OnDowngrade();
    void OnHealGatePassed();
    void OnEvolveButtonPressed();
    void ReviveInBattle(const MonsterDataPtr& monster);
    // The view lies on the road behind the hero (a monster he left in its gate).
    bool IsBehindHero(const MonsterDataPtr& monster);

    Engine::Routine DowngradeRoutine(MonsterDataPtr monster, MonsterSize size);
    Engine::Routine DeathRoutine(MonsterDataPtr monster);
    Engine::Routine HighlightRoutine(MonsterDataPtr monster, Engine::Color color, float duration, float startScale);

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MonstersSettings> _settings;
    std::shared_ptr<RoadService> _road;
    std::shared_ptr<ShootSettings> _shootSettings;
    std::shared_ptr<MonstersFactory> _factory;
    std::shared_ptr<GoodPool> _goodPool;
    std::shared_ptr<BadPool> _badPool;
};
REFLECT_TYPE(MonstersController, Corvane::Essence::Controller);

// Smaller and larger sizes, staying within Small..Large.
MonsterSize SmallerSize(MonsterSize size);
MonsterSize LargerSize(MonsterSize size);

} // namespace Game
