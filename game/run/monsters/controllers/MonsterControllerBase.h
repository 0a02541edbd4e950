#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/state/MonsterData.h"
#include "game/shell/state/MonsterModel.h"

#include <memory>

namespace Engine {
class Collider;
}

namespace Game {

class Bullet;
class MonsterView;

// What the controller of a squad monster and of an enemy share: the monster it drives, the hits
// of bullets, the switch from alive to dead in a battle, and the view hidden while its
// controller waits in its pool.
//
// A bullet counts only while the monster runs (Running or RunningBattle) and the bullet is still
// in flight: the subclass lowers the health, the bullet plays its hit sound and goes back to its
// pool, then the death check runs. A bullet that touches a monster in any other state is left
// alone and flies on.
class MonsterControllerBase : public Corvane::Essence::Controller {
public:
    // The data must hold a MonsterView (std::invalid_argument otherwise).
    explicit MonsterControllerBase(MonsterDataPtr data);

    const MonsterDataPtr& Data() const { return _data; }
    const MonsterType Type;
    MonsterView& View() const { return *_view; }
    MonsterModel& Model() const { return *_model; }
    // Whether the view still lives (at teardown it may go first).
    bool HasView() const { return _viewLife.Get() != nullptr; }
    bool IsHitAnimationRunning() const { return _hitAnimation.IsRunning(); }

    // Lowers the health for the bullet; the base does nothing.
    virtual void HandleHealthDecrease(Bullet& bullet);

protected:
    void OnInitialized() override;
    void OnDisabled() override;
    void OnDispose() override;

    // Every trigger contact of the monster's collider; the base takes bullets.
    virtual void OnContact(Engine::Collider& other);
    // Health above 0: the hit clip plays again from its start. Else the monster dies in battle:
    // MonsterEvents.Dying, state DeadOnBattle, BattleEvents.MonsterDeath, and the body is lifted
    // out of its group (keeping its world pose) so it stays where it fell.
    void CheckForDeath();
    void StopHitAnimation();

private:
    void OnTriggered(Engine::Collider* const& other);

    MonsterDataPtr _data;
    MonsterView* _view;
    Engine::Handle<MonsterView> _viewLife;
    std::shared_ptr<MonsterModel> _model;
    // On the view, whose routines start without allocating once warm: one starts at every hit.
    Engine::RoutineHandle _hitAnimation;
};
REFLECT_TYPE(MonsterControllerBase, Corvane::Essence::Controller);

} // namespace Game
