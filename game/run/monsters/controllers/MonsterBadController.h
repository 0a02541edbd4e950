#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Updatable.h"
#include "game/run/monsters/controllers/MonsterControllerBase.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Engine {
class Transform;
}

namespace Game {

class MonsterEvolutionView;

// One enemy: it waits at the arena, cheers when the hero arrives and, in the running battle,
// strafes from side to side at 1 unit per second within MaxMoveOffsetX of the enemy root's
// centre line and fires volleys of three bullets at the squad. Times are scaled game time; the
// random choices come from the engine's generator.
class MonsterBadController : public MonsterControllerBase,
                             public Corvane::Essence::IUpdatable,
                             public Corvane::Essence::IFixedUpdatable {
public:
    // Enemy bullets: damage, range, speed; a spread of three over SpreadAngle degrees.
    static constexpr float BulletDamage = 0.1f;
    static constexpr float BulletRange = 15.0f;
    static constexpr float BulletSpeed = 4.0f;
    static constexpr float SpreadAngle = 60.0f;
    static constexpr int VolleyBullets = 3;

    MonsterBadController(MonsterDataPtr data, std::shared_ptr<GameModel> model, std::shared_ptr<MonstersSettings> settings);

    void SetSize(MonsterSize size);
    // Waiting at the arena: facing back toward the coming hero (but on Gym levels), first look,
    // Idle, full health of its size, state Battle, not running; back under its group.
    void Reset();
    void HandleHealthDecrease(Bullet& bullet) override;

    void Update(float deltaTime) override;
    void FixedUpdate() override;

    // The turn of shot i of a spread of n over s degrees: s / (n - 1) × i - s / 2.
    static float SpreadShotAngle(int index, int count, float spread);
    // One enemy bullet from the muzzle along the evolution's facing turned by the angle; false
    // when there is no pool.
    static bool Shoot(MonsterEvolutionView& evolution, const Engine::Vector3& origin, float angle);

    // What tests read.
    bool IsRunning() const { return _isRunning; }
    float SpawnRate() const { return _spawnRate; }
    float DelayBetweenShots() const { return _delayBetweenShots; }
    float NextSpawnTime() const { return _nextSpawnTime; }
    float NextDirectionChangeTime() const { return _nextDirectionChangeTime; }
    const Engine::Vector3& MoveDirection() const { return _moveDirection; }

private:
    void OnCheer();
    void OnBattleStarted();
    void Strafe();
    void Volley();
    // Three shots `delay` apart from where the volley began; on the evolution's own routines, which
    // start without allocating once warm.
    static Engine::Routine DelayedVolley(Engine::Handle<MonsterEvolutionView> evolution, Engine::Vector3 origin, float delay,
                                         bool spread);
    void StopVolley();

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MonstersSettings> _settings;
    bool _isRunning = false;
    float _spawnRate = 2.0f;
    float _delayBetweenShots = 0.75f;
    float _nextSpawnTime = 0.0f;
    Engine::Vector3 _moveDirection{1.0f, 0.0f, 0.0f};
    float _nextDirectionChangeTime = 0.0f;
    Engine::Handle<Engine::Transform> _parent;
    Engine::Handle<MonsterEvolutionView> _volleyHost;
    Engine::RoutineHandle _volley;
};
REFLECT_TYPE(MonsterBadController, Game::MonsterControllerBase, Corvane::Essence::IUpdatable,
             Corvane::Essence::IFixedUpdatable);

} // namespace Game
