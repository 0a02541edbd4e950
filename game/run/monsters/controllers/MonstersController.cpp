/*
 * Keeps the lists of good, enemy and squad monsters in the shared model in step with what happens
 * to the monsters in a level. Spawn events draw controllers from two pools and register their
 * data; joining and dying move monsters in and out of the squad. Damage, upgrades and revival
 * change a monster's size, guns and health, while coroutines play the matching colour and scale
 * effects on its view. SquadMonsters holds the order and SquadHashSet the types present, so the
 * two must change together.
 */
#include "game/run/monsters/controllers/MonstersController.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/controllers/SquadRules.h"
#include "game/shell/data/ShaderProperties.h"
#include "game/shell/events/EventCatalogue.h"

#include <algorithm>
#include <stdexcept>

namespace Game {

using namespace Events;
using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;

// One step down, stopping at Small: Large gives Medium, Medium and Small both give Small.
MonsterSize SmallerSize(MonsterSize size) {
    return size == MonsterSize::Large ? MonsterSize::Medium : MonsterSize::Small;
}

// One step up, stopping at Large: Small gives Medium, Medium and Large both give Large.
MonsterSize LargerSize(MonsterSize size) {
    return size == MonsterSize::Small ? MonsterSize::Medium : MonsterSize::Large;
}

namespace {

// Turns the monster's general view into a MonsterView. A missing view or one of another type
// throws, so callers may use the reference without a null test.
MonsterView& ViewOf(const MonsterDataPtr& monster) {
    auto* view = dynamic_cast<MonsterView*>(monster->View());
    if (!view) throw std::logic_error("[MonstersController] The monster " + ToString(monster->Type) + " has no view.");
    return *view;
}

} // namespace

MonstersController::MonstersController(std::shared_ptr<GameModel> model, std::shared_ptr<MonstersSettings> settings,
                                       std::shared_ptr<RoadService> road, std::shared_ptr<ShootSettings> shootSettings,
                                       std::shared_ptr<MonstersFactory> factory)
    : _model(std::move(model)),
      _settings(std::move(settings)),
      _road(std::move(road)),
      _shootSettings(std::move(shootSettings)),
      _factory(std::move(factory)) {
    GameModel& m = *_model;
    // The model is shared and may still hold entries from earlier use, so the lists start empty
    // before any spawn event can arrive.
    m.SquadMonsters.clear();
    m.SquadHashSet.clear();
    m.GoodMonsters.clear();
    m.BadMonsters.clear();
    m.BattleBadMonsters.clear();
    _goodPool = std::make_shared<GoodPool>(*_factory, MonsterCategory::Good);
    _badPool = std::make_shared<BadPool>(*_factory, MonsterCategory::Bad);
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::Low);
    AddListener(LevelEvents::Restart, this, &MonstersController::OnRestart);
    AddListener(LevelEvents::Loaded, this, &MonstersController::OnLoaded);
    AddListener(LevelEvents::Clear, this, &MonstersController::OnClear);
    AddListener(LevelEvents::Revive, this, &MonstersController::OnRevive);
    AddListener(MonsterEvents::SpawnGoodMonster, this, &MonstersController::SpawnGoodMonster);
    AddListener(MonsterEvents::SpawnBadMonsters, this, &MonstersController::SpawnBadMonsters);
    AddListener(MonsterEvents::SpawnBadMonster, this, &MonstersController::SpawnBadMonster);
    AddListener(MonsterEvents::AddToSquad, this, &MonstersController::OnAddToSquad);
    AddListener(MonsterEvents::Dying, this, &MonstersController::OnDying);
    AddListener(MonsterEvents::Damaged, this, &MonstersController::OnDamaged);
    AddListener(GameEvents::HeroDamaged, this, &MonstersController::OnHeroDamaged);
    AddListener(MonsterEvents::Upgrade, this, &MonstersController::OnUpgrade);
    AddListener(MonsterEvents::Downgrade, this, &MonstersController::OnDowngrade);
    AddListener(GatesEvents::HealGatePassed, this, &MonstersController::OnHealGatePassed);
    AddListener(GameEvents::EvolveButtonPressed, this, &MonstersController::OnEvolveButtonPressed);
}

void MonstersController::OnInitialized() {
    // Every monster controller is a grandchild: it hears an event after this controller did.
    AddController(_goodPool);
    AddController(_badPool);
}

// ---- level life ----

void MonstersController::ResetSquad() {
    // Running highlight, downgrade and death effects are stopped first; otherwise they would go on
    // tinting and scaling views that are being reset. GoodMonsters and BadMonsters stay, since a
    // restart uses the same spawned monsters again.
    StopAllCoroutines();
    GameModel& m = *_model;
    m.MonstersCounter = 0;
    m.MonsterMaxIndex = 0;
    m.SquadMonsters.clear();
    m.SquadHashSet.clear();
}

void MonstersController::OnRestart() {
    ResetSquad();
    // The enemies stand at their fight slots again, not where they fell or strafed: each enemy
    // goes back under its group keeping this place when it resets, right after this.
    if (!_model->IsGymLevel() && !_model->ActiveArenasData.empty()) AlignMonsters(_model->BadMonsters, MonsterCategory::Bad);
}

void MonstersController::OnLoaded() {
    ResetSquad();
    GameModel& m = *_model;
    if (m.IsGymLevel()) return;
    if (!m.ActiveArenasData.empty()) AlignMonsters(m.BadMonsters, MonsterCategory::Bad);
    // A copy taken at load. OnRevive uses its size as the number of squad members to fill up to.
    m.BattleBadMonsters = m.BadMonsters;
}

void MonstersController::OnClear() {
    // The squad counter and the highest index aren't touched here; ResetSquad zeroes them at the
    // next load or restart.
    _goodPool->Clear();
    _badPool->Clear();
    GameModel& m = *_model;
    m.BadMonsters.clear();
    m.BattleBadMonsters.clear();
    m.GoodMonsters.clear();
    m.SquadMonsters.clear();
    m.SquadHashSet.clear();
}

// ---- spawning ----

void MonstersController::SpawnGoodMonster(const MonsterSpawnData& data) {
    std::shared_ptr<MonsterGoodController> controller;
    try {
        // A failed pool lookup is logged and that one monster is skipped, so the rest of the level
        // still spawns. The try covers the lookup alone; errors from Spawn pass through.
        controller = _goodPool->GetController(data.Type);
    } catch (const std::logic_error& error) {
        LogError(std::string("Can't spawn a good monster: ") + error.what());
        return;
    }
    controller->Spawn(data);
    _model->GoodMonsters.push_back(controller->Data());
}

void MonstersController::SpawnBadMonsters(const BadMonstersTeamData& team) {
    // The order of these calls becomes the order in BadMonsters, which AlignMonsters uses as the
    // slot index. If MonsterB is left empty, A and C take slots 0 and 1 of a total of 2, not 0 and
    // 2 of 3.
    SpawnBadMonster(team.MonsterA);
    SpawnBadMonster(team.MonsterB);
    SpawnBadMonster(team.MonsterC);
}

void MonstersController::SpawnBadMonster(const BadMonsterData& data) {
    // A team may leave a place empty.
    if (data.Type == MonsterType::Unknown) return;
    std::shared_ptr<MonsterBadController> controller;
    try {
        controller = _badPool->GetController(data.Type);
    } catch (const std::logic_error& error) {
        LogError(std::string("Can't spawn an enemy: ") + error.what());
        return;
    }
    controller->SetSize(data.Size);
    _model->BadMonsters.push_back(controller->Data());
}

// ---- the squad ----

void MonstersController::AddToSquad(const MonsterDataPtr& monster) {
    GameModel& m = *_model;
    // The squad holds one monster of each type. A null or a second monster of a present type is
    // dropped without the AddedToSquad event.
    if (!monster || m.SquadHashSet.contains(monster->Type)) return;
    m.SquadMonsters.push_back(monster);
    m.SquadHashSet.insert(monster->Type);
    DispatchEvent(MonsterEvents::AddedToSquad, monster);
}

// Places each monster at the fight slot for its index and the list's size. The slot is local to
// the arena, so it is turned by the arena's rotation before the arena's position is added. Callers
// check that there is an active arena first, and each monster needs a view.
void MonstersController::AlignMonsters(const std::vector<MonsterDataPtr>& monsters, MonsterCategory category) {
    const ArenaTransformData& arena = _model->CurrentBattleArena();
    const int total = static_cast<int>(monsters.size());
    for (int i = 0; i < total; ++i) {
        ViewOf(monsters[static_cast<size_t>(i)])
            .SetPosition(arena.Position + arena.Rotation * _settings->GetFightPosition(i, total, category));
    }
}

// ---- damage ----

void MonstersController::OnHeroDamaged(const HeroDamageSource& source) {
    if (source != HeroDamageSource::Obstacle) return;
    // From the last member down: one that dies leaves the list at once and no one is visited twice.
    auto& squad = _model->SquadMonsters;
    // With three members i runs 2, 1, 0. If member 2 dies, the list shrinks to two and the next
    // index, 1, is still valid. The size test inside the loop covers a death that removes more
    // than one entry.
    for (size_t i = squad.size(); i-- > 0;) {
        if (i >= squad.size()) continue;
        // Copied out of the list, because OnDying erases the element while ApplyDamage is still
        // using its reference.
        const MonsterDataPtr monster = squad[i];
        ApplyDamage(monster);
    }
}

void MonstersController::ApplyDamage(const MonsterDataPtr& monster) {
    if (!monster) return;
    // On a boss level the hit is passed on as an event without a monster, and neither size nor
    // health changes here. OnHeroDamaged gets here once for each member, so the event goes out
    // that many times.
    if (_model->IsBossLevel()) {
        DispatchEvent(MonsterEvents::ApplyDamage);
        return;
    }
    // Elsewhere size decides the outcome, not health: a Large monster becomes Medium at the first
    // obstacle hit, Small at the second and dies at the third.
    if (monster->Size() == MonsterSize::Medium || monster->Size() == MonsterSize::Large) {
        StartCoroutine(DowngradeRoutine(monster, SmallerSize(monster->Size())));
        return;
    }
    // The state is set before Dying goes out, so listeners already see a death on the track.
    // OnRevive later finds the monster by this state.
    monster->Model()->State = MonsterState::DeadOnTrack;
    monster->Model()->SetHealth(0.0f);
    DispatchEvent(MonsterEvents::Dying, monster);
}

// The monster is taken by value so that the coroutine keeps its own copy across the waits; a
// reference could point to a list element that has since been erased.
Engine::Routine MonstersController::DowngradeRoutine(MonsterDataPtr monster, MonsterSize size) {
    // Health and total health stay as they were; the smaller evolution's guns keep their own values.
    monster->SetSize(size);
    MonsterView& view = ViewOf(monster);
    // Started as a separate coroutine so the clips play alongside the highlight instead of
    // delaying it.
    StartCoroutine(view.PlayAnimationSequence(AnimationTrigger::Damage, AnimationTrigger::Running));
    Engine::Routine highlight =
        HighlightRoutine(monster, _settings->DowngradeColor, _settings->DowngradeDuration, _settings->DowngradeStartScale);
    co_await std::move(highlight);
}

// Tints the monster and brings its scale from startScale to 1 while the tint fades. With
// startScale 0.8 and an eased value of 0.5 the scale is 0.8 + 0.2 * 0.5 = 0.9. The fade is slow at
// first: halfway through, the highlight is still 1 - 0.25 = 0.75.
Engine::Routine MonstersController::HighlightRoutine(MonsterDataPtr monster, Engine::Color color, float duration,
                                                     float startScale) {
    MonsterView& view = ViewOf(monster);
    view.GetPropertyBlock().SetColor(ShaderProperties::HighlightColor(), color);
    // The view may be destroyed while the tween runs, so each step asks the handle and does
    // nothing when it is empty.
    Engine::Handle<MonsterView> life(&view);
    Engine::Routine tween = Tweener::Tween(duration, [life, startScale](float t) {
        MonsterView* live = life.Get();
        if (!live) return;
        live->SetContainerScale(startScale + (1.0f - startScale) * Easing::SlowBackOut(t));
        live->GetPropertyBlock().SetFloat(ShaderProperties::Highlight(), 1.0f - Easing::QuadIn(t));
        live->ApplyPropertyBlock();
    });
    co_await std::move(tween);
}

// ---- evolution, devolution and healing ----

void MonstersController::OnUpgrade() {
    // Members that are already Large or not active keep their size and health.
    // RunningUpgradeCompleted is sent even when no member changed.
    auto& squad = _model->SquadMonsters;
    for (size_t i = 0; i < squad.size(); ++i) {
        const MonsterDataPtr monster = squad[i];
        if (monster->Size() == MonsterSize::Large || !monster->IsActive()) continue;
        const MonsterSize size = LargerSize(monster->Size());
        Upgrade(monster, size,
                monster->State() == MonsterState::Battle ? AnimationTrigger::Idle : AnimationTrigger::Running);
        MonsterModel& model = *monster->Model();
        // Changing the size leaves health alone, so these are still the values of the old size.
        // The share of health is kept: 30 of 60 with a new total of 100 becomes 50.
        const float oldTotal = model.TotalHealth;
        const float oldHealth = model.Health();
        model.TotalHealth = _settings->GetHealthPoints(size);
        // A monster that never had a total gets the full health of its new size.
        model.SetHealth(oldTotal > 0.0f ? oldHealth / oldTotal * model.TotalHealth : model.TotalHealth);
    }
    DispatchEvent(MonsterEvents::RunningUpgradeCompleted);
}

void MonstersController::Upgrade(const MonsterDataPtr& monster, MonsterSize size, AnimationTrigger trigger) {
    MonsterView& view = ViewOf(monster);
    // Must be read before SetSize, which changes the active evolution; afterwards the old guns
    // could no longer be found through ActiveView.
    MonsterEvolutionView* old = view.ActiveView();
    monster->SetSize(size);
    UpdateGunRateAndDamage(old, view.ActiveView());
    view.PlayAnimationImmediately(trigger);
    view.PlayUpgradeFX();
    StartCoroutine(HighlightRoutine(monster, _settings->UpgradeColor, _settings->UpgradeDuration, _settings->UpgradeStartScale));
}

// Carries each gun's current rate and damage over to the gun at the same list position, so values
// changed during the run survive the new size. A gun without a counterpart takes the settings'
// values for its own size: going from one gun to two, gun 0 inherits and gun 1 starts from the
// settings. Empty handles are skipped.
void MonstersController::UpdateGunRateAndDamage(MonsterEvolutionView* oldEvolution, MonsterEvolutionView* newEvolution) {
    if (!newEvolution) return;
    const auto& guns = newEvolution->_gunViewsList;
    for (size_t j = 0; j < guns.size(); ++j) {
        GunView* gun = guns[j].Get();
        if (!gun) continue;
        GunView* old = oldEvolution && j < oldEvolution->_gunViewsList.size() ? oldEvolution->_gunViewsList[j].Get() : nullptr;
        if (old) {
            gun->ShootRate = old->ShootRate;
            gun->ShootDamage = old->ShootDamage;
        } else {
            gun->ShootRate = _shootSettings->GetRate(gun->GetGunSize());
            gun->ShootDamage = _shootSettings->GetDamage(gun->GetGunSize());
        }
    }
}

// Unlike an obstacle hit, this never kills: a Small member stays Small but still plays the damage
// clip and the highlight.
void MonstersController::OnDowngrade() {
    auto& squad = _model->SquadMonsters;
    for (size_t i = 0; i < squad.size(); ++i) {
        const MonsterDataPtr monster = squad[i];
        if (!monster->IsActive()) continue;
        StartCoroutine(DowngradeRoutine(monster, SmallerSize(monster->Size())));
    }
    DispatchEvent(MonsterEvents::RunningDowngradeCompleted);
}

void MonstersController::OnHealGatePassed() {
    for (const MonsterDataPtr& monster : _model->SquadMonsters) {
        if (!monster->IsActive()) continue;
        ViewOf(monster).PlayUpgradeFX();
        // Refills to the total the monster already has; its size and guns stay as they are.
        monster->Model()->SetHealth(monster->Model()->TotalHealth);
    }
}

// The same refill as at a heal gate, without the upgrade effect.
void MonstersController::OnEvolveButtonPressed() {
    for (const MonsterDataPtr& monster : _model->SquadMonsters) {
        if (monster->IsActive()) monster->Model()->SetHealth(monster->Model()->TotalHealth);
    }
}

// ---- death ----

void MonstersController::OnDying(const MonsterDataPtr& monster) {
    if (!monster) return;
    GameModel& m = *_model;
    // A monster can die without being a member. It then gets the death effects below, while the
    // squad's list, counter and types stay untouched.
    auto found = std::find(m.SquadMonsters.begin(), m.SquadMonsters.end(), monster);
    if (found != m.SquadMonsters.end()) {
        m.SquadMonsters.erase(found);
        --m.MonstersCounter;
        // Only a member frees its type: a duplicate that never joined leaves the member's type in.
        m.SquadHashSet.erase(monster->Type);
    }
    StartCoroutine(DeathRoutine(monster));
}

Engine::Routine MonstersController::DeathRoutine(MonsterDataPtr monster) {
    MonsterView& view = ViewOf(monster);
    // Guns go off before the delay, so they aren't left active while the dying clip plays.
    view.DeactivateAllGuns();
    const float highlight = _model->IsVexlingsMode ? _settings->VexlingHighlightValue : _settings->HighlightValue;
    view.PlayAnimation(AnimationTrigger::Dying);
    view.GetPropertyBlock().SetColor(ShaderProperties::HighlightColor(), _settings->HighlightColor);
    Engine::WaitForSeconds wait(_settings->DesaturateDelay);
    co_await wait;
    Engine::Handle<MonsterView> life(&view);
    // Colour drains as r goes from 0 to 1 while the highlight climbs to the chosen value: with 0.4
    // it stands at 0.2 when r is 0.5. The final look stays on the view until ReviveMonster sets
    // both back to zero.
    Engine::Routine tween = Tweener::Tween(_settings->DesaturateDuration, [life, highlight](float r) {
        MonsterView* live = life.Get();
        if (!live) return;
        Engine::MaterialPropertyBlock& block = live->GetPropertyBlock();
        block.SetFloat(ShaderProperties::Desaturate(), r);
        block.SetFloat(ShaderProperties::Highlight(), highlight * r);
        live->ApplyPropertyBlock();
    });
    co_await std::move(tween);
}

// ---- revival ----

void MonstersController::OnRevive() {
    GameModel& m = *_model;
    const auto& good = m.GoodMonsters;
    // Outside a battle only monsters that died on the track come back, and they go straight on
    // running.
    if (m.LevelState != LevelState::Battle) {
        for (size_t i = 0; i < good.size(); ++i) {
            const MonsterDataPtr monster = good[i];
            if (monster->State() != MonsterState::DeadOnTrack) continue;
            // A living member of the same type already fills this place. Boss levels skip this
            // test.
            if (m.SquadHashSet.contains(monster->Type) && !m.IsBossLevel()) continue;
            ReviveMonster(monster, AnimationTrigger::Running);
        }
        return;
    }
    for (size_t i = 0; i < good.size(); ++i) {
        const MonsterDataPtr monster = good[i];
        if (monster->State() == MonsterState::DeadOnBattle || monster->State() == MonsterState::DeadOnTrack) {
            ReviveInBattle(monster);
        }
    }
    // Monsters the hero left in their gates fill the squad up to the size of the enemy team.
    for (size_t i = 0; i < good.size() && m.SquadMonsters.size() < m.BattleBadMonsters.size(); ++i) {
        const MonsterDataPtr monster = good[i];
        // Monsters revived by the first pass are already in Battle and are passed over, as is a
        // type the squad has. The loop condition reads the squad's size again each time, so
        // filling stops as soon as the teams match: with three enemies and two members, one place
        // is open.
        if (monster->State() == MonsterState::Battle || m.SquadHashSet.contains(monster->Type)) continue;
        if (IsBehindHero(monster)) ReviveInBattle(monster);
    }
    // Done last because a fight slot depends on how many members there are; placing them earlier
    // would use too small a total.
    if (!m.IsCompanionMode() && !m.IsGymLevel() && !m.ActiveArenasData.empty()) {
        AlignMonsters(m.SquadMonsters, MonsterCategory::Good);
    }
}

// Compares distances along the road. A monster level with the hero or ahead of him doesn't count
// as left behind.
bool MonstersController::IsBehindHero(const MonsterDataPtr& monster) {
    return _road->GetDistance(ViewOf(monster).GetTransform().Position()) < _model->HeroDistance;
}

void MonstersController::ReviveInBattle(const MonsterDataPtr& monster) {
    MonsterView& view = ViewOf(monster);
    if (!_model->ActiveArenasData.empty()) {
        // Turned to the arena's rotation. Without an active arena or a rigidbody the monster keeps
        // the rotation it had.
        if (Engine::Rigidbody* body = view.Rigidbody()) body->SetRotation(_model->CurrentBattleArena().Rotation);
    }
    // Set before the revival is announced, so listeners find the monster in battle and not dead or
    // waiting in its gate.
    monster->Model()->State = MonsterState::Battle;
    ReviveMonster(monster, AnimationTrigger::Idle);
}

// Brings a monster back as Large, whatever size it had when it fell. The death colours are cleared
// before Upgrade starts its own highlight on the same property block. The revive signal goes out
// last, when size, guns and clip are in place; health isn't set here.
void MonstersController::ReviveMonster(const MonsterDataPtr& monster, AnimationTrigger trigger) {
    MonsterView& view = ViewOf(monster);
    Engine::MaterialPropertyBlock& block = view.GetPropertyBlock();
    block.SetFloat(ShaderProperties::Desaturate(), 0.0f);
    block.SetFloat(ShaderProperties::Highlight(), 0.0f);
    view.ApplyPropertyBlock();
    SetGunsActive(view, true);
    Upgrade(monster, MonsterSize::Large, trigger);
    view.DispatchRevive();
}

} // namespace Game
