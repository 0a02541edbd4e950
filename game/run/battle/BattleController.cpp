/*
 * Event handlers start coroutines here: the arena event leads through the popup wait to
 * StartBattle, and later death events lead to the wipe-out check and a delayed outcome. The
 * handlers share _generation and _isOutcomeScheduled, which StopAll and StartBattle renew. The
 * losing volley and the turn-based battle use the same shot routines, which find the view from the
 * monster and hold it by handle across waits, since a view may go while a routine is suspended. In
 * the turn-based battle Attack sets the victim's state before the shot flies and its health after,
 * so state, not health, says who is still alive.
 */
#include "game/run/battle/BattleController.h"

#include "engine/animation/ClipState.h"
#include "engine/math/Rotation.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/run/hero/GamePlayOverlay.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/ProjectileView.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;
using Events::BattleEvents;
using Events::GameEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

BattleController::BattleController(std::shared_ptr<GameModel> model, std::shared_ptr<BattleSettings> settings,
                                   std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                   std::shared_ptr<GymLevelSettings> gymLevelSettings)
    : _model(std::move(model)), _settings(std::move(settings)), _popupsManager(std::move(popupsManager)),
      _gymLevelSettings(std::move(gymLevelSettings)) {
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::Low);
    // A max of 0 or less means no wait, so the generator is asked only for a range that has a
    // width. The member is public and can be replaced, for example by a fixed wait.
    RandomDelay = [](float max) { return max > 0.0f ? Engine::Random::Range(0.0f, max) : 0.0f; };
    AddListener(LevelEvents::Restart, this, &BattleController::OnRestartOrClear);
    AddListener(LevelEvents::Clear, this, &BattleController::OnRestartOrClear);
    AddListener(LevelEvents::Load, this, &BattleController::OnLoad);
    AddListener(LevelEvents::Revive, this, &BattleController::OnRevive);
    AddListener(GameEvents::ArenaReached, this, &BattleController::OnArenaReached);
    AddListener(BattleEvents::MonsterDeath, this, &BattleController::OnMonsterDeath);
}

// ---- lifecycle ----

void BattleController::StopAll() {
    StopAllCoroutines();
    _isOutcomeScheduled = false;
    // An outcome still waiting belongs to the attempt that ends here.
    ++_generation;
}

void BattleController::OnRestartOrClear() { StopAll(); }

// The load clears the level right after (Clear); stopping here already keeps a waiting outcome
// of the old level from reaching the new one, whichever controller hears the load first.
void BattleController::OnLoad() { StopAll(); }

// ---- the running battle ----

void BattleController::OnArenaReached() {
    if (_model->IsBossLevel()) {
        if (GamePlayOverlay* overlay = GamePlayOverlay::I()) overlay->ShowBossOverlay();
    }
    StartCoroutine(ArenaRoutine(this));
}

Engine::Routine BattleController::ArenaRoutine(BattleController* self) {
    // The controller's routines stop with it, so self is alive at every step.
    std::shared_ptr<GameModel> model = self->_model;
    Engine::WaitWhile reaching([model] { return model->IsArenaReaching(); });
    co_await reaching;
    // The upgrade is offered before StartBattle, so the squad's size is settled when the
    // empty-squad test runs.
    if (model->IsSquadCanBeUpgraded() && model->IsOneArenaLeft()) {
        self->_popupsManager->ShowPopup(UpgradePopup);
        std::shared_ptr<Corvane::Popups::IPopupsManager> popups = self->_popupsManager;
        // The wait is for the popups manager to be empty, not for this popup alone, so another one
        // opened meanwhile also holds the battle back.
        Engine::WaitUntil closed([popups] { return popups->IsEmpty(); });
        co_await closed;
    }
    self->StartBattle();
}

// Reached from the arena and from a revive. With an empty squad it returns before touching the
// flag or the generation, because the losing sequence sends Failed by itself and does not go
// through ScheduleOutcome.
void BattleController::StartBattle() {
    if (_model->SquadMonsters.empty()) {
        HeroLosingSequence();
        return;
    }
    // A new battle: its end check may schedule an outcome again.
    _isOutcomeScheduled = false;
    ++_generation;
    DispatchEvent(BattleEvents::Started);
}

void BattleController::HeroLosingSequence() {
    // A copy: the list may change while the shots fly.
    const std::vector<MonsterDataPtr> enemies = _model->BattleBadMonsters;
    for (const MonsterDataPtr& enemy : enemies) {
        // One routine per living enemy, so the shots overlap instead of queueing. Failed below is
        // timed from this moment by HeroLoosingDelay and does not wait for the shots to land.
        if (enemy && enemy->State() != MonsterState::DeadOnBattle) StartCoroutine(ShotAtHero(this, enemy));
    }
    DelayedCall(_settings->HeroLoosingDelay, [this] { DispatchEvent(BattleEvents::Failed); });
}

// Null entries count as dead, and an empty list counts as all dead.
bool BattleController::AllDead(const std::vector<MonsterDataPtr>& monsters) {
    return std::all_of(monsters.begin(), monsters.end(),
                       [](const MonsterDataPtr& monster) { return !monster || monster->State() == MonsterState::DeadOnBattle; });
}

void BattleController::OnMonsterDeath() {
    // The flag stays set after the outcome has been sent, so further deaths of the same battle
    // cannot schedule a second one. StartBattle or StopAll clears it.
    if (_model->LevelState != LevelState::Battle || _isOutcomeScheduled) return;
    // Both sides gone: the squad's loss counts.
    if (AllDead(_model->SquadMonsters)) {
        ScheduleOutcome(BattleEvents::Failed);
    } else if (AllDead(_model->BadMonsters)) {
        ScheduleOutcome(BattleEvents::RunBattleWin);
    }
}

void BattleController::ScheduleOutcome(const Corvane::Essence::CorvaneEvent<>& outcome) {
    _isOutcomeScheduled = true;
    // The lambda runs long after this call has returned, so it keeps the event's address. That
    // needs an event that outlives the wait, as the BattleEvents members passed here do.
    const Corvane::Essence::CorvaneEvent<>* event = &outcome;
    std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
    // Real time and not stopped with the routines; dropped when a restart, load or clearing has
    // started another generation meanwhile.
    DelayedCall<uint32_t>(
        OutcomeDelay,
        [this, life, event](const uint32_t& generation) {
            // The life test must come first: the other two read members through this, which is
            // gone once life has expired. As an example, an outcome scheduled in generation 4
            // finds 5 after a restart within the second, and is dropped.
            if (life.expired() || IsDisposed() || generation != _generation) return;
            DispatchEvent(*event);
        },
        _generation);
}

void BattleController::OnRevive() {
    // The level state already says where the revive happens (battle or track).
    if (_model->LevelState != LevelState::Battle) return;
    // StartBattle clears the flag left by the outcome that ended the fight, so deaths after the
    // revive are checked again. A squad that is empty by then gets the losing volley once more.
    DelayedCall(_settings->ReviveDelay, [this] { StartBattle(); });
}

// ---- shots ----

MonsterView* BattleController::ViewOf(const MonsterDataPtr& monster) {
    // Null for a null monster, for one without a view and for a view of another class, so callers
    // have one test to make.
    return monster ? dynamic_cast<MonsterView*>(monster->View()) : nullptr;
}

// Gives a unit vector, or zero when the points are within 1e-5 of each other, where dividing by
// the length would blow up. Callers test for zero before they build a rotation from it. From (0,
// 0, 0) to (3, 0, 4) the length is 5 and the result (0.6, 0, 0.8).
Engine::Vector3 BattleController::Direction(const Engine::Vector3& from, const Engine::Vector3& to) {
    const Engine::Vector3 delta = to - from;
    const float length = glm::length(delta);
    return length > 1e-5f ? delta / length : Engine::Vector3(0.0f);
}

void BattleController::TurnTo(Engine::Transform& transform, const Engine::Quaternion& target) {
    const Engine::Quaternion from = transform.Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 0.999999 skips turns below about
    // 0.16 degrees.
    if (std::fabs(glm::dot(from, target)) > 0.999999f) return;
    // The turn runs over many frames and the transform may be destroyed in between, so the step
    // goes through a handle and does nothing once it is gone.
    Engine::Handle<Engine::Transform> handle(&transform);
    StartCoroutine(Tweener::Tween(_settings->RotationDuration, Easing::QuadOut, [handle, from, target](float progress) {
        if (Engine::Transform* live = handle.Get()) {
            live->SetRotation(Engine::Rotation::Nlerp(from, target, std::clamp(progress, 0.0f, 1.0f)));
        }
    }));
}

// The monster is taken by value because a coroutine keeps such parameters in its own frame; a
// reference could dangle after the first wait. The hero's position is read before the pause, so
// the shot goes to where the hero stood then.
Engine::Routine BattleController::ShotAtHero(BattleController* self, MonsterDataPtr monster) {
    MonsterView* view = ViewOf(monster);
    if (!view) co_return;
    const Engine::Vector3 hero = self->_model->HeroPosition;
    const Engine::Vector3 direction = Direction(view->GetTransform().Position(), hero);
    if (direction != Engine::Vector3(0.0f)) self->TurnTo(view->GetTransform(), Engine::Rotation::LookRotation(direction));
    // The body turns towards the hero's position itself, while the shot is aimed ShotHeight above
    // it.
    const Engine::Vector3 aim = hero + Engine::Vector3(0.0f, self->_settings->ShotHeight, 0.0f);
    Engine::WaitForSeconds pause(self->_settings->PauseDelay);
    co_await pause;
    // Started on its own rather than awaited, so the attack animation plays while the projectile
    // aims and flies. Both look the view up again, since the pointer above may be stale after the
    // pause.
    self->StartCoroutine(AttackAnimation(self, monster));
    Engine::Routine shot = Projectile(self, monster, aim);
    co_await std::move(shot);
}

// One shot from the monster's head to end: turn, wait ShotDelay, fly for ShotDuration, then report
// the attack. Start point and rotation are fixed before the wait, so a monster that moves
// meanwhile does not bend the path.
Engine::Routine BattleController::Projectile(BattleController* self, MonsterDataPtr monster, Engine::Vector3 end) {
    MonsterView* view = ViewOf(monster);
    if (!view) co_return;
    Engine::Handle<MonsterView> life(view);
    // The head point is asked for only when there is an active view; otherwise the shot starts at
    // the view's own position.
    Engine::Transform* head = view->ActiveView() ? view->GetHeadPoint() : nullptr;
    const Engine::Vector3 start = head ? head->Position() : view->GetTransform().Position();
    const Engine::Vector3 direction = Direction(start, end);
    const Engine::Quaternion rotation =
        direction != Engine::Vector3(0.0f) ? Engine::Rotation::LookRotation(direction) : view->GetTransform().Rotation();
    if (direction != Engine::Vector3(0.0f)) self->TurnTo(view->GetTransform(), rotation);
    Engine::WaitForSeconds aimTime(self->_settings->ShotDelay);
    co_await aimTime;
    // After the wait the raw view pointer may be used only if the handle still finds the view.
    // Leaving here sends no Attack event.
    if (!life.Get()) co_return;
    ProjectileView* projectile = view->Projectile();
    if (projectile) {
        if (Engine::ParticleSystem* flash = projectile->FlashFX.Get()) {
            flash->GetTransform().SetPosition(start + direction * self->_settings->ShotHitOffset);
            flash->Play(true);
        }
        projectile->Play();
        if (Engine::Transform* shot = projectile->ProjectileTransform()) shot->SetRotation(rotation);
    }
    Engine::Handle<ProjectileView> projectileLife(projectile);
    // The flight is awaited even when the view has no projectile, so the Attack event keeps its
    // timing. The path is a straight line: from x 0 to x 8, progress 0.25 puts the shot at x 2.
    Engine::Routine flight = Tweener::Tween(self->_settings->ShotDuration, [projectileLife, start, end](float progress) {
        ProjectileView* live = projectileLife.Get();
        Engine::Transform* shot = live ? live->ProjectileTransform() : nullptr;
        if (shot) shot->SetPosition(start + (end - start) * std::clamp(progress, 0.0f, 1.0f));
    });
    co_await std::move(flight);
    if (ProjectileView* live = projectileLife.Get()) {
        live->Stop();
        if (Engine::ParticleSystem* hit = live->HitFX.Get()) {
            hit->GetTransform().SetPosition(end);
            hit->Play(true);
        }
    }
    self->DispatchEvent(MonsterEvents::Attack);
}

Engine::Routine BattleController::AttackAnimation(BattleController* self, MonsterDataPtr monster) {
    MonsterView* view = ViewOf(monster);
    if (!view || !view->ActiveView()) co_return;
    Engine::Handle<MonsterView> life(view);
    Engine::ClipState* state = &view->PlayAnimation(AnimationTrigger::Attack);
    // The handle is tested before the clip state, so the state is not read once the view is gone.
    // Losing the view also ends the wait.
    Engine::WaitUntil played([life, state] { return !life.Get() || !state->IsPlayingAndNotEnded(); });
    co_await played;
    MonsterView* live = life.Get();
    if (!live) co_return;
    // Things may have changed while the clip played. A monster that died, or a level no longer in
    // battle, keeps whatever animation it has now instead of being put back to Idle.
    if (monster->State() != MonsterState::DeadOnBattle && self->_model->LevelState == LevelState::Battle) {
        live->PlayAnimation(AnimationTrigger::Idle);
    }
}

// ---- the turn-based battle (no caller in play) ----

void BattleController::StartTurnBasedBattle() {
    // The two routines keep separate time: Started comes after one second and the first volley
    // after BattleDelay, so their order depends on whether that setting is above 1.
    StartCoroutine(TurnBasedStart(this));
    StartCoroutine(TurnBasedBattle(this));
}

Engine::Routine BattleController::TurnBasedStart(BattleController* self) {
    Engine::WaitForSeconds second(1.0f);
    co_await second;
    self->DispatchEvent(BattleEvents::Started);
}

Engine::Routine BattleController::TurnBasedBattle(BattleController* self) {
    Engine::WaitForSeconds first(self->_settings->BattleDelay);
    co_await first;
    while (true) {
        // Lives in this routine's frame. The volleys may write to it by pointer because each is
        // awaited here before the frame can end.
        bool ended = false;
        const bool enemiesFirst = self->_model->IsAggressiveEnemies;
        for (int half = 0; half < 2 && !ended; ++half) {
            // With aggressive enemies, half 0 gives false and the enemies fire first, then half 1
            // gives the squad its turn. Otherwise the order is reversed. The model's flag is read
            // again every round.
            const bool squadTurn = enemiesFirst ? half == 1 : half == 0;
            Engine::Routine volley = squadTurn ? SquadVolley(self, &ended) : EnemyVolley(self, &ended);
            co_await std::move(volley);
        }
        // The level state is looked at only between rounds, so a round under way plays both halves
        // unless a volley ends the battle.
        if (ended || self->_model->LevelState != LevelState::Battle) co_return;
    }
}

Engine::Routine BattleController::SquadVolley(BattleController* self, bool* ended) {
    self->AttackList(self->_model->SquadMonsters, self->_model->BattleBadMonsters, OpponentType::Lowest);
    Engine::WaitForSeconds pause(self->_settings->PauseDelay);
    co_await pause;
    // Attack marks its victim dead before its own wait, so this can be true while shots are still
    // in the air. A second PauseDelay then passes before the win is handled.
    if (AllDead(self->_model->BattleBadMonsters)) {
        *ended = true;
        Engine::WaitForSeconds again(self->_settings->PauseDelay);
        co_await again;
        self->TurnBasedWin();
    }
}

Engine::Routine BattleController::EnemyVolley(BattleController* self, bool* ended) {
    // Aggressive enemies go for the weakest squad monster, others for the strongest. This matters
    // only for attackers whose own slot holds no living opponent.
    const OpponentType type = self->_model->IsAggressiveEnemies ? OpponentType::Lowest : OpponentType::Highest;
    self->AttackList(self->_model->BattleBadMonsters, self->_model->SquadMonsters, type);
    Engine::WaitForSeconds pause(self->_settings->PauseDelay);
    co_await pause;
    if (AllDead(self->_model->SquadMonsters)) {
        *ended = true;
        Engine::WaitForSeconds again(self->_settings->PauseDelay);
        co_await again;
        self->DispatchEvent(BattleEvents::Failed);
    }
}

MonsterDataPtr BattleController::ChooseOpponent(const std::vector<MonsterDataPtr>& opponents, size_t index,
                                                OpponentType type) {
    auto alive = [](const MonsterDataPtr& m) { return m && m->State() != MonsterState::DeadOnBattle; };
    // The opponent in the same slot is taken whatever its health, so two lines of equal length
    // pair off one to one.
    if (index < opponents.size() && alive(opponents[index])) return opponents[index];
    MonsterDataPtr chosen;
    for (const MonsterDataPtr& candidate : opponents) {
        if (!alive(candidate)) continue;
        const float health = candidate->Model()->Health();
        if (type == OpponentType::Highest && health <= 0.0f) continue;
        if (!chosen) {
            chosen = candidate;
            continue;
        }
        const float best = chosen->Model()->Health();
        // The comparison is strict, so the earlier candidate wins a tie. With slot 0 dead and
        // healths 30, 10 and 10 in slots 1 to 3, Lowest picks 30, replaces it with the first 10
        // and keeps that: slot 2.
        if (type == OpponentType::Lowest ? health < best : health > best) chosen = candidate;
    }
    return chosen;
}

void BattleController::AttackList(const std::vector<MonsterDataPtr>& attackers,
                                  const std::vector<MonsterDataPtr>& opponents, OpponentType type) {
    // Copies: the lists may change while the attacks run.
    const std::vector<MonsterDataPtr> from = attackers;
    const std::vector<MonsterDataPtr> to = opponents;
    for (size_t i = 0; i < from.size(); ++i) {
        const MonsterDataPtr& attacker = from[i];
        if (!attacker || attacker->State() == MonsterState::DeadOnBattle) continue;
        // An attacker beyond the end of the opponents' list falls back to the choice by health:
        // with three attackers and two opponents, the third has index 2 and no slot of its own.
        MonsterDataPtr opponent = ChooseOpponent(to, i, type);
        if (opponent) StartCoroutine(Attack(this, attacker, opponent));
    }
}

Engine::Routine BattleController::Attack(BattleController* self, MonsterDataPtr attacker, MonsterDataPtr opponent) {
    const float wait = self->RandomDelay(self->_settings->MaxShotDelay);
    const float damage = self->_settings->GetDamage(self->_model->LevelNumber(), self->_model->LevelType, attacker->Size());
    // The result is worked out here but written only after the shot. Anything below MinHealth
    // counts as dead, so a rounding remainder does not keep a monster alive: 0.0005 is below
    // 0.001.
    const float health = opponent->Model()->Health() - damage;
    const bool dead = health < MinHealth;
    // Settled at once, so later attackers of the same volley pass a dead opponent over.
    opponent->Model()->State = dead ? MonsterState::DeadOnBattle : MonsterState::Battle;
    Engine::WaitForSeconds delay(wait);
    co_await delay;
    self->StartCoroutine(AttackAnimation(self, attacker));
    // The aim point is read after the random wait, so the shot goes to where the opponent's head
    // is at firing time.
    Engine::Routine shot = Projectile(self, attacker, opponent->HeadPosition());
    co_await std::move(shot);
    // Health is written before Dying is sent, so listeners find the final value in the model.
    opponent->Model()->SetHealth(health);
    if (dead) self->DispatchEvent(MonsterEvents::Dying, opponent);
}

void BattleController::TurnBasedWin() {
    GameModel& m = *_model;
    int standing = 0;
    for (const MonsterDataPtr& monster : m.SquadMonsters) {
        // Counts only monsters in the Battle state. The flawless test below compares this with the
        // full list size, so one dead or null entry rules it out: 4 standing of 5 is not flawless.
        if (monster && monster->State() == MonsterState::Battle) ++standing;
    }
    if (m.IsOneArenaLeft()) {
        for (const MonsterDataPtr& monster : m.SquadMonsters) {
            MonsterView* view = ViewOf(monster);
            // ViewOf returns null for a null monster, so the view test must come before the state
            // is read.
            if (!view || monster->State() == MonsterState::DeadOnBattle) continue;
            if (view->ActiveView()) view->PlayAnimation(AnimationTrigger::Idle);
            const Engine::Vector3 direction = Direction(view->GetTransform().Position(), m.BossPosition);
            if (direction != Engine::Vector3(0.0f)) TurnTo(view->GetTransform(), Engine::Rotation::LookRotation(direction));
        }
    }
    if (standing == static_cast<int>(m.SquadMonsters.size())) DispatchEvent(BattleEvents::FlawlessVictory);
    // Before the last arena the fight ends with Win, after the survivors have been turned to the
    // boss. Otherwise remaining routines are stopped, GymArenaPreWin goes out at once and
    // GymArenaWin follows after DelayAfterWin.
    if (m.IsOneArenaLeft()) {
        DispatchEvent(BattleEvents::Win);
        return;
    }
    StopAllCoroutines();
    DispatchEvent(BattleEvents::GymArenaPreWin);
    DispatchEventWithDelay(_gymLevelSettings->DelayAfterWin, BattleEvents::GymArenaWin);
}

} // namespace Game
