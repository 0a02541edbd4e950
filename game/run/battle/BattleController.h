#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "framework/events/CorvaneEvent.h"
#include "framework/popups/IPopupsManager.h"
#include "game/shell/settings/gameplay/BattleSettings.h"
#include "game/shell/settings/gameplay/GymLevelSettings.h"
#include "game/shell/state/GameModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Transform;
}

namespace Game {

class MonsterView;

// The fight at the arena of Regular, Gym and Boss levels (one of the gameplay root's level-type
// controllers). At GameEvents.ArenaReached it waits until the hero and the squad stand at their
// places, offers the squad upgrade ("MonstersUpgrade") before the last arena while the squad can
// still grow, then starts the running battle (BattleEvents.Started) or, with an empty squad,
// lets the enemies fire one volley at the hero and fails (BattleEvents.Failed after
// HeroLoosingDelay). After every monster death in the battle it checks whether one side is wiped
// out and dispatches the outcome one second of real time later: Failed when the squad is gone
// (also when both sides are), else RunBattleWin when the whole enemy team is.
//
// At most one outcome per battle. The outcome carries the battle's generation: a restart, a
// load or a clearing starts a new one, so an outcome of the previous attempt that is still
// waiting is dropped instead of winning or failing the new one.
//
// It also holds the turn-based battle (volleys of squad and enemies with computed damage). Nothing
// starts it in play; StartTurnBasedBattle is there for the tools and the tests.
class BattleController : public Corvane::Essence::Controller {
public:
    static constexpr float MinHealth = 0.001f;
    // The real-time wait between the last death of a side and the outcome.
    static constexpr float OutcomeDelay = 1.0f;
    static constexpr const char* UpgradePopup = "MonstersUpgrade";

    enum class OpponentType { Highest = 0, Lowest = 1 };

    BattleController(std::shared_ptr<GameModel> model, std::shared_ptr<BattleSettings> settings,
                     std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                     std::shared_ptr<GymLevelSettings> gymLevelSettings);

    // Starts a new generation with every Restart, Load, Clear and battle start.
    uint32_t Generation() const { return _generation; }
    bool IsOutcomeScheduled() const { return _isOutcomeScheduled; }

    // The turn-based battle: Started after a second, then volleys until one side is gone.
    void StartTurnBasedBattle();
    // Whom an attacker at `index` fights: the opponent at the same index while it lives, else the
    // living one of lowest (or highest) health, the first on ties; null when none lives. Highest
    // never takes an opponent whose health is 0 or less.
    static MonsterDataPtr ChooseOpponent(const std::vector<MonsterDataPtr>& opponents, size_t index, OpponentType type);

    // Draws an attacker's wait before it fires, within 0..max (the engine's generator by default).
    std::function<float(float max)> RandomDelay;

private:
    void StopAll();
    void OnRestartOrClear();
    void OnLoad();
    void OnArenaReached();
    void OnMonsterDeath();
    void OnRevive();
    void StartBattle();
    void ScheduleOutcome(const Corvane::Essence::CorvaneEvent<>& outcome);
    void HeroLosingSequence();

    static bool AllDead(const std::vector<MonsterDataPtr>& monsters);
    static MonsterView* ViewOf(const MonsterDataPtr& monster);
    static Engine::Vector3 Direction(const Engine::Vector3& from, const Engine::Vector3& to);

    static Engine::Routine ArenaRoutine(BattleController* self);
    static Engine::Routine ShotAtHero(BattleController* self, MonsterDataPtr monster);
    static Engine::Routine Projectile(BattleController* self, MonsterDataPtr monster, Engine::Vector3 end);
    void TurnTo(Engine::Transform& transform, const Engine::Quaternion& target);
    static Engine::Routine AttackAnimation(BattleController* self, MonsterDataPtr monster);

    // Turn-based.
    static Engine::Routine TurnBasedStart(BattleController* self);
    static Engine::Routine TurnBasedBattle(BattleController* self);
    // True when the battle ended with this volley.
    static Engine::Routine SquadVolley(BattleController* self, bool* ended);
    static Engine::Routine EnemyVolley(BattleController* self, bool* ended);
    void AttackList(const std::vector<MonsterDataPtr>& attackers, const std::vector<MonsterDataPtr>& opponents,
                    OpponentType type);
    static Engine::Routine Attack(BattleController* self, MonsterDataPtr attacker, MonsterDataPtr opponent);
    void TurnBasedWin();

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<BattleSettings> _settings;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::shared_ptr<GymLevelSettings> _gymLevelSettings;
    uint32_t _generation = 0;
    bool _isOutcomeScheduled = false;
};
REFLECT_TYPE(BattleController, Corvane::Essence::Controller);

} // namespace Game
