#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Updatable.h"
#include "game/run/monsters/controllers/MonsterControllerBase.h"
#include "game/shell/data/AnimationEnums.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/data/MonsterRecords.h"
#include "game/shell/data/SplinePosition.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/ShootSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Engine {
class Transform;
}

namespace Game {

class ChargeableGate;
class MonsterGateView;

// One good monster through a level: it waits in its gate facing the hero, joins the squad when
// the squad's bullets have charged the gate (or at the start, as the companion), follows its
// formation slot behind the running hero, walks to its fight slot at the arena, runs with the
// hero in the running battle, takes bullet and obstacle damage, heals, cheers and rejoins the
// squad when revived.
//
// Units: LocalSpeed is distance per fixed step (times the speed multiplier), OffsetLerp the share
// of the lateral gap closed per fixed step (clamped to 0..1), RunningSpeedZ the distance of the
// walk to the fight slot per frame; none of them takes a time factor.
class MonsterGoodController : public MonsterControllerBase, public Corvane::Essence::IFixedUpdatable {
public:
    MonsterGoodController(MonsterDataPtr data, std::shared_ptr<GameModel> model, std::shared_ptr<MonstersSettings> settings,
                          std::shared_ptr<RoadService> road, std::shared_ptr<ShootSettings> shootSettings);

    // Copies the request, then Reset.
    void Spawn(const MonsterSpawnData& spawnData);
    // Back in its gate as spawned: Idle, spawn size, full guns with the settings' rate and damage.
    void Reset();
    void SetSize(MonsterSize size);
    // Joins the squad: running from where it stands unless it stands at the arena, takes the next
    // squad index, asks the squad to take it and gets the full health of its size.
    void AddToSquad();
    void Activate();
    // The formation slot; a lone member's slot slides toward the centre slot as the hero steers
    // to a side.
    SplinePosition GetSquadPosition() const;
    void Travel();
    // A straight step in the distance-offset plane of at most maxStep; a step that would pass the
    // target lands on it.
    static SplinePosition MoveTowards(const SplinePosition& current, const SplinePosition& target, float maxStep);
    Engine::Vector3 GetFightPosition() const;
    // Clip requests passed on to the view.
    void PlayAnimation(AnimationTrigger trigger);
    void PlayAnimationImmediately(AnimationTrigger trigger);
    void HandleHealthDecrease(Bullet& bullet) override;
    // A squad bullet hit the gate that holds this monster (the gate's BulletTriggered).
    void OnGateBulletTriggered();
    void OnGateBulletTriggered(ChargeableGate* const& gate) {
        (void)gate;
        OnGateBulletTriggered();
    }

    void FixedUpdate() override;

    // What tests read.
    const MonsterSpawnData& SpawnData() const { return _spawnData; }
    const SplinePosition& Position() const { return _position; }
    const SplinePosition& LocalPosition() const { return _localPosition; }
    int BallsCounter() const { return _ballsCounter; }
    int MonsterIndex() const { return _monsterIndex; }
    float SpeedMultiplier() const { return _speedMultiplier; }

protected:
    void OnDisabled() override;
    void OnDispose() override;
    void OnContact(Engine::Collider& other) override;

private:
    // The gate holding this monster counts the squad's bullets for it; the link lasts one run.
    void SubscribeToGate();
    void UnsubscribeFromGate();
    void OnLevelStarted();
    void OnArenaReached();
    void OnFastFighting();
    void OnPowerCharged();
    void OnMonsterDying(const MonsterDataPtr& monster);
    void OnCollectableReceived(const CollectableType& type);
    void OnBattleStarted();
    void OnBattleWin();
    void OnGymArenaWin();
    void OnRevive();
    void PlayAnimationSequence(AnimationTrigger first, AnimationTrigger then);
    // The rigidbody at _position beside the hero, keeping its height.
    void PlaceOnRoad();
    Engine::Routine ArenaReachingRoutine();

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MonstersSettings> _settings;
    std::shared_ptr<RoadService> _road;
    std::shared_ptr<ShootSettings> _shootSettings;
    MonsterSpawnData _spawnData;
    SplinePosition _position;
    SplinePosition _localPosition;
    int _ballsCounter = 0;
    int _monsterIndex = 0;
    float _speedMultiplier = 1.0f;
    Engine::Handle<MonsterGateView> _subscribedGate;
    // The squad's group the view was made under; a body left where it fell goes back at reset.
    Engine::Handle<Engine::Transform> _home;
};
REFLECT_TYPE(MonsterGoodController, Game::MonsterControllerBase, Corvane::Essence::IFixedUpdatable);

} // namespace Game
