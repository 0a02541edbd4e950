/*
 * Drives the hero controller through attempts by events and checks the model, the clip, the gun
 * and what the recorder heard. Step advances the run, 0.15 units at a time at normal speed, while
 * Frames and Seconds let timed things such as knock-backs, turns and delays pass without running
 * him on. Most tests begin with Started, and Restart separates attempts within one test. The last
 * test uses a second fixture in which mouse input takes the finger's way through the engine's
 * queue.
 */
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "game/run/animation/ClipAnimationController.h"
#include "game/run/input/MouseController.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/obstacles/DamageBaseView.h"
#include "tests/game/run/hero/HeroTestScene.h"

#include <cmath>

using namespace HeroTest;

namespace {

class HeroRunner : public Fixture {};

} // namespace

TEST_F(HeroRunner, RunsAFixedDistancePerStepAndReportsEachWholeUnitOnce) {
    Dispatch(LevelEvents::Started);
    EXPECT_EQ(Model().HeroState, HeroState::Running);
    EXPECT_EQ(Clip(), AnimationTrigger::Running);
    Step(40);
    EXPECT_NEAR(Model().HeroDistance, 40 * 0.15f, 1e-4f);
    // Compared with the truncated distance, not with 6: forty additions of 0.15f can end just
    // below 6, and then 5 is the right count.
    EXPECT_EQ(recorder->Meters, static_cast<int>(Model().HeroDistance));

    // Knocked back by 2 units: the units already reported are not reported again.
    const int highest = static_cast<int>(Model().HeroDistance);
    AddSquadMonster();
    Dispatch(MonsterEvents::Damaged, Model().SquadMonsters[0]);
    // A little more than the knock-back lasts, so he is running again and has lost the full 2
    // units.
    Seconds(Settings().ImpactDuration + 0.05f);
    ASSERT_EQ(Model().HeroState, HeroState::Running);
    EXPECT_NEAR(Model().HeroDistance, 40 * 0.15f - 2.0f, 1e-3f);
    const int reported = recorder->Meters;
    // Stops one step short of the next new unit. Everything walked up to here was covered before
    // the knock-back, so the count must not move.
    while (Model().HeroDistance + 0.15f < highest + 1.0f) {
        Step(1);
        ASSERT_EQ(recorder->Meters, reported) << Model().HeroDistance;
    }
    // Two steps cover 0.3 units: enough to cross the boundary just ahead, too little to reach
    // another.
    Step(2);
    EXPECT_EQ(recorder->Meters, reported + 1); // only the next whole unit is new
    // The speed multipliers scale the step.
    Model().HeroSpeedMultiplier = 2.0f;
    const float before = Model().HeroDistance;
    Step(1);
    EXPECT_NEAR(Model().HeroDistance - before, 0.3f, 1e-5f);
}

TEST_F(HeroRunner, SteersByAShareOfTheWayCappedBySpeedAndTheBodyLagsOneStep) {
    Dispatch(LevelEvents::Started);
    // A finger drags a tenth of the screen to the right: the target moves 0.6.
    auto& input = Engine::InputSystem::Current();
    // The finger must be in the input system before TouchBegan is sent, hence the frame in
    // between. A drag of 100 pixels is a tenth of the screen and moves the target 0.6, so the full
    // width is worth 6 units.
    input.QueueFinger(1, Engine::InputEvent::Kind::FingerDown, {500, 300});
    Frames(1);
    Dispatch(TouchEvents::TouchBegan, Engine::Vector3(500, 300, 0));
    input.QueueFinger(1, Engine::InputEvent::Kind::FingerMove, {600, 300});
    Frames(1);
    EXPECT_NEAR(controller->TargetOffsetX(), 0.6f, 1e-5f);

    Step(1);
    EXPECT_NEAR(Model().HeroOffsetX, 0.15f, 1e-5f); // a quarter of the way
    EXPECT_NEAR(BodyOffset(), 0.0f, 1e-3f);          // placed with the previous offset
    EXPECT_GT(controller->TargetRotation(), 0.0f);   // leaning into the turn
    Step(1);
    // The second step takes a quarter of what is left, 0.6 - 0.15 = 0.45, so he reaches 0.2625.
    EXPECT_NEAR(Model().HeroOffsetX, 0.15f + 0.45f * 0.25f, 1e-5f);
    EXPECT_NEAR(BodyOffset(), 0.15f, 2e-3f);

    // With the whole way per step, the lateral speed caps it: 12 units/s at 60 steps/s.
    Settings().RunningLerpX = 5.0f; // clamped to 1
    // The finger is now 500 pixels from where it went down, half the screen, which puts the target
    // at 3.
    input.QueueFinger(1, Engine::InputEvent::Kind::FingerMove, {1000, 300});
    Frames(1);
    const float from = Model().HeroOffsetX;
    Step(1);
    // He is more than 2.7 units from the target, but one step allows only 12 / 60 = 0.2.
    EXPECT_NEAR(Model().HeroOffsetX - from, 0.2f, 1e-5f);
    // Thirty steps allow up to 6 units, more than the way left, so he arrives and must not
    // overshoot.
    Step(30);
    EXPECT_NEAR(Model().HeroOffsetX, 3.0f, 1e-5f); // the target stays within MaxMoveOffsetX

    // The finger lifts: he stops where he is.
    input.QueueFinger(1, Engine::InputEvent::Kind::FingerUp, {1000, 300});
    Frames(3);
    // The target is pulled to him on release; otherwise he would keep sliding towards the old one.
    EXPECT_NEAR(controller->TargetOffsetX(), Model().HeroOffsetX, 1e-6f);
}

TEST_F(HeroRunner, KeysMoveHimAtKeyboardSpeedUnlessLockedOrInBattle) {
    Dispatch(LevelEvents::Started);
    // All ten presses fall into the same frame, so each adds the same 6 * dt, and the delta time
    // read afterwards is the one they used.
    for (int i = 0; i < 10; ++i) Dispatch(KeyboardEvents::RightKeyPressed);
    const float dt = Engine::Time::DeltaTime();
    EXPECT_NEAR(Model().HeroOffsetX, 10 * 6.0f * dt, 1e-5f);
    // Keys move the target along with him, or the next step would steer him back.
    EXPECT_NEAR(controller->TargetOffsetX(), Model().HeroOffsetX, 1e-6f);
    Dispatch(KeyboardEvents::LeftKeyPressed);
    EXPECT_NEAR(Model().HeroOffsetX, 9 * 6.0f * dt, 1e-5f);
    // The state is set directly, to show that it alone makes the key press do nothing.
    Model().HeroState = HeroState::Battle;
    Dispatch(KeyboardEvents::LeftKeyPressed);
    EXPECT_NEAR(Model().HeroOffsetX, 9 * 6.0f * dt, 1e-5f);
}

TEST_F(HeroRunner, AnObstacleKnocksHimBackAndKillsWithItsFailTypeWhenTheSquadIsEmpty) {
    Engine::GameObject* saw = Engine::GameObject::Create("Saw");
    // The tagged collider sits on a child and the hazard's view on its parent, so the fail type
    // has to be found above the object that was touched.
    saw->AddComponent<SawView>();
    Engine::GameObject* blade = Engine::GameObject::Create("Blade", &saw->GetTransform());
    blade->SetTag("Obstacle");
    auto* collider = blade->AddComponent<Engine::CapsuleCollider>();
    Engine::GameObject* plain = Engine::GameObject::Create("Plain");
    auto* plainCollider = plain->AddComponent<Engine::CapsuleCollider>();

    Dispatch(LevelEvents::Started);
    Step(30);
    // The trigger handler is called directly, so no bodies have to meet. This collider has no tag
    // and must change nothing.
    view->OnTriggerEnter(*plainCollider); // not an obstacle
    EXPECT_EQ(Model().HeroState, HeroState::Running);
    view->OnTriggerEnter(*collider);
    EXPECT_EQ(Model().HeroState, HeroState::Impact);
    EXPECT_EQ(Clip(), AnimationTrigger::Damage);
    view->OnTriggerEnter(*collider); // during the knock-back: nothing
    // Two hits on the blade, one report: the second came during the knock-back.
    ASSERT_EQ(recorder->Damages, std::vector<HeroDamageSource>{HeroDamageSource::Obstacle});
    Seconds(0.25f);
    EXPECT_EQ(Model().HeroState, HeroState::Impact);
    // Death is decided when the knock-back ends, not at the hit, so nothing is recorded yet.
    EXPECT_TRUE(recorder->Deaths.empty());
    Seconds(0.3f);
    EXPECT_EQ(Model().HeroState, HeroState::Dead);
    // Thirty steps brought him to 4.5 and the knock-back took 2, leaving 2.5.
    EXPECT_NEAR(Model().HeroDistance, 30 * 0.15f - 2.0f, 1e-3f);
    EXPECT_EQ(recorder->Deaths, std::vector<FailType>{FailType::Saw});
    EXPECT_TRUE(controller->IsInputLocked());
    EXPECT_FALSE(gun->IsGunActive);
    // Time for the damage clip to end, since the dying clip waits for it.
    Frames(30);
    EXPECT_EQ(Clip(), AnimationTrigger::Dying); // after the hit

    // Dead: squad damage does not bring him back to running.
    AddSquadMonster();
    Dispatch(MonsterEvents::Damaged, Model().SquadMonsters[0]);
    // Both events can knock back or kill a running hero, and the long wait gives a wrongly started
    // knock-back time to end in Running.
    Dispatch(MonsterEvents::CompanionDying);
    Seconds(1.0f);
    EXPECT_EQ(Model().HeroState, HeroState::Dead);
    EXPECT_EQ(recorder->Deaths.size(), 1u);
}

TEST_F(HeroRunner, SquadDamageKeepsHimRunningExceptOnABossLevelWithNoSquad) {
    // With no squad, Regular and Boss differ: only the boss level turns a squad hit into his
    // death.
    struct Case {
        LevelType Level;
        bool Squad;
        bool Dies;
    };
    for (const Case& c : {Case{LevelType::Regular, true, false}, Case{LevelType::Boss, true, false},
                          Case{LevelType::Boss, false, true}, Case{LevelType::Regular, false, false}}) {
        // The previous case may have left him dead, so each case starts from a restart. The squad
        // and the recorded deaths are emptied by hand.
        Dispatch(LevelEvents::Restart);
        Model().SquadMonsters.clear();
        recorder->Deaths.clear();
        Model().LevelType = c.Level;
        if (c.Squad) AddSquadMonster();
        Dispatch(LevelEvents::Started);
        // The collision comes before the damage because it carries the fail type: the later death
        // is reported as Hammer, which the Damaged event does not mention.
        Dispatch(MonsterEvents::ObstacleCollided, FailType::Hammer);
        Dispatch(MonsterEvents::Damaged, MonsterDataPtr());
        Seconds(0.6f);
        EXPECT_EQ(Model().HeroState, c.Dies ? HeroState::Dead : HeroState::Running) << ToString(c.Level) << c.Squad;
        EXPECT_EQ(recorder->Deaths, c.Dies ? std::vector<FailType>{FailType::Hammer} : std::vector<FailType>{});
    }
    // A companion dying kills after the knock-back; a winner ignores it.
    Dispatch(LevelEvents::Restart);
    Dispatch(LevelEvents::Started);
    Dispatch(BattleEvents::RunBattleWin);
    EXPECT_EQ(Model().HeroState, HeroState::Win);
    EXPECT_EQ(Clip(), AnimationTrigger::Winning);
    Dispatch(MonsterEvents::CompanionDying);
    EXPECT_EQ(Model().HeroState, HeroState::Win);
}

TEST_F(HeroRunner, HisOwnHazardHitOnABossLevelKillsHimThoughTheCompanionStands) {
    Engine::GameObject* axe = Engine::GameObject::Create("Axe");
    // The object is called Axe but carries a SawView, and the death is recorded as Saw: the
    // component decides, not the name.
    axe->AddComponent<SawView>();
    Engine::GameObject* blade = Engine::GameObject::Create("Blade", &axe->GetTransform());
    blade->SetTag("Obstacle");
    auto* collider = blade->AddComponent<Engine::CapsuleCollider>();
    struct Case {
        LevelType Level;
        bool Dies;
    };
    // Both cases have a squad monster. On a boss level it saves him from squad damage, as the
    // previous test shows, but not from a hazard he touches himself.
    for (const Case& c : {Case{LevelType::Boss, true}, Case{LevelType::Regular, false}}) {
        Dispatch(LevelEvents::Restart);
        Model().SquadMonsters.clear();
        recorder->Deaths.clear();
        Model().LevelType = c.Level;
        AddSquadMonster();
        Dispatch(LevelEvents::Started);
        Step(10);
        view->OnTriggerEnter(*collider);
        Seconds(0.6f);
        EXPECT_EQ(Model().HeroState, c.Dies ? HeroState::Dead : HeroState::Running) << ToString(c.Level);
        EXPECT_EQ(recorder->Deaths, c.Dies ? std::vector<FailType>{FailType::Saw} : std::vector<FailType>{}) << ToString(c.Level);
    }
}

TEST_F(HeroRunner, WalksToHisFightPositionThenTurnsToTheArena) {
    const Engine::Quaternion arenaRotation = Engine::Rotation::Euler(Engine::Vector3(0, 180, 0));
    const Engine::Vector3 arena = roadService->GetPosition(20.0f);
    Model().ActiveArenasData = {ArenaTransformData(arena, arenaRotation)};
    Dispatch(LevelEvents::Started);
    // Sixty steps are 9 units, well short of the arena at 20, so there is a real walk left.
    Step(60);
    Dispatch(GameEvents::ArenaReached);
    EXPECT_EQ(Model().HeroState, HeroState::ArenaReaching);
    EXPECT_TRUE(controller->IsInputLocked());
    EXPECT_EQ(Model().HeroOffsetX, 0.0f);
    // The fight position is relative to the arena, so it is turned with the arena before being
    // added to its centre.
    const Engine::Vector3 target = arena + arenaRotation * Settings().FightPosition;
    // The walk: at most RunningSpeedZ per frame.
    const Engine::Vector3 start = Model().HeroPosition;
    Frames(1);
    EXPECT_LE(glm::length(Model().HeroPosition - start), 0.15f + 1e-4f);
    // The limit of 400 frames ends the loop if he never arrives; about 11 units at 0.15 a frame
    // need far fewer.
    for (int i = 0; i < 400 && Model().HeroState != HeroState::Battle; ++i) Frames(1);
    ASSERT_EQ(Model().HeroState, HeroState::Battle);
    EXPECT_NEAR(glm::length(Model().HeroPosition - target), 0.0f, 1e-3f);
    // The distance is brought in line with where he now stands, since the walk goes to a point and
    // not along the road.
    EXPECT_NEAR(Model().HeroDistance, roadService->GetDistance(target), 1e-2f);
    EXPECT_EQ(Clip(), AnimationTrigger::Idle);
    // On arrival he has not yet turned fully; the turn takes RotationTime from here.
    EXPECT_GT(Engine::Rotation::Angle(hero->GetTransform().Rotation(), arenaRotation), 1.0f);
    // A tap while standing in battle starts no steering.
    Dispatch(TouchEvents::TouchBegan, Engine::Vector3(0.0f));
    EXPECT_EQ(controller->TargetOffsetX(), 0.0f);
    Seconds(Settings().RotationTime);
    EXPECT_LT(Engine::Rotation::Angle(hero->GetTransform().Rotation(), arenaRotation), 0.1f);
}

TEST_F(HeroRunner, TheRunningBattleRunsOnAndAsksForMoreRoadNearItsEnd) {
    // He is given a position but no distance. The battle's start has to work the distance out from
    // it, and being 1 unit off the middle must not disturb the result.
    Model().HeroPosition = roadService->GetPosition(150.0f, Engine::Vector2(1.0f, 0.0f));
    Dispatch(BattleEvents::Started);
    EXPECT_EQ(Model().HeroState, HeroState::Running);
    EXPECT_FALSE(controller->IsInputLocked());
    EXPECT_EQ(recorder->SplineEnds, 1);
    EXPECT_NEAR(Model().HeroDistance, 150.0f, 0.05f);
    const float length = roadService->Length();
    // Steps needed to reach nine tenths of the road. The road must be long enough for that mark to
    // lie beyond 150.
    const int stepsTo90 = static_cast<int>(std::ceil((0.9f * length - Model().HeroDistance) / 0.15f));
    // Two steps short of the mark no further request is accepted; the three steps after it end one
    // past the mark.
    Step(stepsTo90 - 2);
    EXPECT_EQ(recorder->SplineEnds, 1);
    Step(3);
    // At least, not exactly, 2: more than one step may fall beyond the mark.
    EXPECT_GE(recorder->SplineEnds, 2);
    // A restart stops asking.
    Dispatch(LevelEvents::Restart);
    const int asked = recorder->SplineEnds;
    Dispatch(LevelEvents::Started);
    // Well past the nine-tenths mark, where a running battle would have asked for more road.
    Model().HeroDistance = 0.95f * length;
    Step(2);
    EXPECT_EQ(recorder->SplineEnds, asked);
}

TEST_F(HeroRunner, RevivesOnTheTrackStandStillThenAccelerateAndInBattleStand) {
    AddSquadMonster();
    Dispatch(LevelEvents::Started);
    // The quickest way to a dead hero: no hazard is involved, so none is spared after the revive.
    Dispatch(MonsterEvents::CompanionDying);
    Seconds(0.6f);
    ASSERT_EQ(Model().HeroState, HeroState::Dead);

    // The level state at the revive decides what follows: Gameplay makes him run again, Battle
    // makes him stand.
    Model().LevelState = LevelState::Gameplay;
    Dispatch(LevelEvents::Revive);
    EXPECT_EQ(Model().HeroState, HeroState::Running);
    EXPECT_EQ(Clip(), AnimationTrigger::Running);
    EXPECT_EQ(controller->SpeedMultiplier(), 0.0f);
    const float distance = Model().HeroDistance;
    // Ten frames are about 0.17 s, still inside the delay. The steps are run as well, to show that
    // a multiplier of 0 really holds him.
    Frames(10);
    Step(5);
    EXPECT_EQ(Model().HeroDistance, distance); // standing
    EXPECT_TRUE(controller->IsInputLocked());
    Frames(8); // past the 0.25 s delay
    EXPECT_FALSE(controller->IsInputLocked());
    Frames(30);
    // After 48 frames, 0.8 s, he has been accelerating for about 0.55 s and is somewhere near half
    // speed. The wide bounds avoid fixing the exact curve.
    EXPECT_GT(controller->SpeedMultiplier(), 0.3f);
    EXPECT_LT(controller->SpeedMultiplier(), 0.7f);
    Frames(35);
    EXPECT_EQ(controller->SpeedMultiplier(), 1.0f);
    // The clip's speed rises with his own and must end at normal speed too.
    EXPECT_FLOAT_EQ(controller->Animations()->CurrentState()->Speed, 1.0f);

    // A revive of a living hero does nothing; a lost battle then a revive in battle stands him.
    Dispatch(LevelEvents::Revive);
    EXPECT_EQ(Model().HeroState, HeroState::Running);
    Dispatch(BattleEvents::Failed);
    EXPECT_EQ(Model().HeroState, HeroState::Dead);
    EXPECT_EQ(Clip(), AnimationTrigger::Dying);
    EXPECT_FALSE(controller->IsInputLocked()); // a lost battle does not lock
    Model().LevelState = LevelState::Battle;
    Dispatch(LevelEvents::Revive);
    EXPECT_EQ(Model().HeroState, HeroState::Battle);
    EXPECT_EQ(Clip(), AnimationTrigger::Idle);
    // In battle there is no acceleration to wait for, so the multiplier is 1 at once.
    EXPECT_EQ(controller->SpeedMultiplier(), 1.0f);
}

TEST_F(HeroRunner, RevivedOnTheTrackHeIsNotKilledAgainByTheHazardThatKilledHim) {
    // Each call makes a hazard with its own root, so the two differ only in which object they are.
    // That is what the spared hazard has to be recognised by.
    auto makeHazard = [](const char* name) {
        Engine::GameObject* root = Engine::GameObject::Create(name);
        root->AddComponent<SawView>();
        Engine::GameObject* blade = Engine::GameObject::Create("Blade", &root->GetTransform());
        blade->SetTag("Obstacle");
        return blade->AddComponent<Engine::CapsuleCollider>();
    };
    Engine::CapsuleCollider* killer = makeHazard("Killer");
    Engine::CapsuleCollider* other = makeHazard("Other");
    Dispatch(LevelEvents::Started);
    Step(10);
    view->OnTriggerEnter(*killer);
    Seconds(0.6f);
    ASSERT_EQ(Model().HeroState, HeroState::Dead);
    Model().LevelState = LevelState::Gameplay;
    Dispatch(LevelEvents::Revive);

    // He gets up inside its sweep: it hits him again and again, to no effect.
    for (int i = 0; i < 3; ++i) {
        view->OnTriggerEnter(*killer);
        // Long enough for a knock-back to finish, so a death would have been recorded by the
        // check.
        Seconds(0.6f);
        EXPECT_EQ(Model().HeroState, HeroState::Running);
    }
    EXPECT_EQ(recorder->Deaths.size(), 1u);
    // Any other hazard still kills.
    view->OnTriggerEnter(*other);
    Seconds(0.6f);
    EXPECT_EQ(Model().HeroState, HeroState::Dead);
    EXPECT_EQ(recorder->Deaths.size(), 2u);
    // A new attempt spares nothing.
    Dispatch(LevelEvents::Restart);
    Dispatch(LevelEvents::Started);
    // The same hazard kills again, so Restart has forgotten it. Deaths add up over the whole test,
    // hence 3.
    view->OnTriggerEnter(*killer);
    Seconds(0.6f);
    EXPECT_EQ(Model().HeroState, HeroState::Dead);
    EXPECT_EQ(recorder->Deaths.size(), 3u);
}

TEST_F(HeroRunner, ResetPutsEverythingBackIncludingTheLeanAndTheGunUpgrades) {
    Dispatch(LevelEvents::Started);
    for (int i = 0; i < 20; ++i) Dispatch(KeyboardEvents::RightKeyPressed);
    Step(20);
    Dispatch(GunsEvents::GunRateUpgrade, 1.5f);
    // This assertion and the next make sure there is something to reset; without a lean and an
    // upgrade the checks after Restart would pass on untouched values.
    ASSERT_NE(Model().HeroRotationOffset, 0.0f);
    ASSERT_FLOAT_EQ(gun->ShootRate, 4.0f + 1.5f);

    Dispatch(LevelEvents::Restart);
    EXPECT_EQ(Model().HeroState, HeroState::Idle);
    EXPECT_EQ(Model().HeroDistance, 0.0f);
    EXPECT_EQ(Model().HeroOffsetX, 0.0f);
    EXPECT_EQ(Model().HeroRotationOffset, 0.0f);
    EXPECT_EQ(controller->TargetRotation(), 0.0f);
    EXPECT_EQ(controller->TargetOffsetX(), 0.0f);
    EXPECT_EQ(Model().HeroPosition, Engine::Vector3(0.0f));
    EXPECT_EQ(Clip(), AnimationTrigger::Idle);
    EXPECT_FLOAT_EQ(gun->ShootRate, 4.0f);
    EXPECT_FLOAT_EQ(gun->ShootDamage, 14.0f);
    // The first step of the new attempt does not lean.
    Dispatch(LevelEvents::Started);
    // A turn left over from the last attempt would show only in the first step, when the lean is
    // computed again.
    Step(1);
    EXPECT_EQ(Model().HeroRotationOffset, 0.0f);
    // Next has to leave his rotation cleared as well.
    Dispatch(LevelEvents::Next);
    EXPECT_EQ(Model().HeroRotation, Engine::IdentityRotation());
}

TEST_F(HeroRunner, FastFightingPutsHimNearTheEndAndStartsTheLevelAFrameLater) {
    Dispatch(LevelEvents::Restart);
    Dispatch(GameEvents::FastFighting);
    EXPECT_EQ(Model().HeroState, HeroState::Running);
    // Three units before the end of the road.
    EXPECT_NEAR(Model().HeroDistance, roadService->Length() - 3.0f, 1e-4f);
    EXPECT_TRUE(controller->IsInputLocked());
    // Started is not sent from inside the FastFighting handler, so nothing has been heard yet.
    EXPECT_EQ(recorder->Starts, 0);
    Frames(2);
    EXPECT_EQ(recorder->Starts, 1);
    EXPECT_FALSE(controller->IsInputLocked()); // the start unlocks
}

TEST_F(HeroRunner, GunUpgradesReachOnlyTheGunsPresent) {
    // A squad monster with one evolution carrying one gun.
    Engine::GameObject* monsterObject = Engine::GameObject::Create("Monster");
    auto* monster = monsterObject->AddComponent<MonsterView>();
    Engine::GameObject* evolutionObject = Engine::GameObject::Create("Small", &monsterObject->GetTransform());
    auto* evolution = evolutionObject->AddComponent<MonsterEvolutionView>();
    auto* monsterGun = Engine::GameObject::Create("Gun", &evolutionObject->GetTransform())->AddComponent<GunView>();
    evolution->_gunViewsList.emplace_back(monsterGun);
    // The evolution is registered before the size is chosen, because the size selects among those
    // registered.
    monster->AddEvolution(*evolution, MonsterSize::Small);
    monster->SetSize(MonsterSize::Small);
    AddSquadMonster(monster);

    Dispatch(GunsEvents::GunRateUpgrade, 2.0f);
    Dispatch(GunsEvents::GunDamageUpgrade, 3.0f);
    Dispatch(GunsEvents::ResistanceUpgrade, 0.5f);
    EXPECT_FLOAT_EQ(gun->ShootRate, 4.0f + 2.0f);
    EXPECT_FLOAT_EQ(gun->ShootDamage, 14.0f + 3.0f);
    // This gun starts from zero, so it shows the bare upgrade, while the hero's gun adds the same
    // amount to its base of 4.
    EXPECT_FLOAT_EQ(monsterGun->ShootRate, 2.0f);
    EXPECT_FLOAT_EQ(monsterGun->ShootDamage, 3.0f);
    EXPECT_FLOAT_EQ(monster->Resistance, 1.5f);
    // A gun that comes later starts from its own values.
    auto* later = Engine::GameObject::Create("Later", &evolutionObject->GetTransform())->AddComponent<GunView>();
    evolution->_gunViewsList.emplace_back(later);
    // Earlier upgrades are not replayed on a new gun; it gets only those sent after it was added,
    // here 1, while the older one goes from 2 to 3.
    EXPECT_FLOAT_EQ(later->ShootRate, 0.0f);
    Dispatch(GunsEvents::GunRateUpgrade, 1.0f);
    EXPECT_FLOAT_EQ(later->ShootRate, 1.0f);
    EXPECT_FLOAT_EQ(monsterGun->ShootRate, 3.0f);
}

TEST_F(HeroRunner, ClipsFollowTheEventsAndANewCharacterContinuesTheClip) {
    Dispatch(LevelEvents::Started);
    Dispatch(MonsterEvents::Activated);
    EXPECT_EQ(Clip(), AnimationTrigger::Happiness);
    // Enough frames for the one-off clip to end and hand over to the next.
    Frames(40);
    EXPECT_EQ(Clip(), AnimationTrigger::Running); // after the happiness
    Dispatch(GameEvents::Upgrade, UpgradeType::Power);
    EXPECT_EQ(Clip(), AnimationTrigger::Upgrade);
    Frames(40);
    EXPECT_EQ(Clip(), AnimationTrigger::Idle);
    Dispatch(GameEvents::CharacterPopupOpened);
    EXPECT_EQ(Clip(), AnimationTrigger::Posing);
    Dispatch(GameEvents::CharacterPopupClosed);
    EXPECT_EQ(Clip(), AnimationTrigger::Idle);
    // Locked input: no happiness.
    Dispatch(GameEvents::FastFighting);
    // Sent with no frame after FastFighting, because the start that follows a frame later would
    // unlock the input and allow the happiness clip.
    Dispatch(GatesEvents::GunGatePassed, static_cast<GunGateView*>(nullptr));
    EXPECT_EQ(Clip(), AnimationTrigger::Running);

    // A second character gets its own table and takes over the clip now playing.
    Engine::GameObject* other = Engine::GameObject::Create("Other", &hero->GetTransform());
    auto* otherPlayer = other->AddComponent<Engine::ClipPlayer>();
    auto* otherRenderer = other->AddComponent<Engine::MeshRenderer>(Engine::Material::Lit("Other", Engine::Color::White()));
    ClipAnimationController* first = controller->Animations();
    // The view must hold the new player before CharacterSet is sent, since the controller takes it
    // from there.
    view->SetCharacter(character->PropertyBlock, *otherRenderer, *otherPlayer);
    Dispatch(CharactersEvents::CharacterSet, static_cast<Engine::Transform*>(nullptr));
    ASSERT_NE(controller->Animations(), first);
    EXPECT_EQ(controller->Animations()->ClipPlayer(), otherPlayer);
    // The clip is carried over to the new character, so a change in mid-run does not drop him to
    // Idle.
    EXPECT_EQ(Clip(), AnimationTrigger::Running);
    // Back to the first: the same table as before.
    view->SetCharacter(character->PropertyBlock, *renderer, *player);
    Dispatch(CharactersEvents::CharacterSet, static_cast<Engine::Transform*>(nullptr));
    // The same pointer, not just an equal table: tables are kept per character and reused.
    EXPECT_EQ(controller->Animations(), first);
}

namespace {

// The editor: the mouse is the finger, through the engine's input queue.
class HeroInEditor : public Fixture {
protected:
    // Passing true makes the application count as the editor, which the test checks before
    // anything else.
    HeroInEditor() : Fixture(true) {}
    // Adds the mouse controller to the bindings before the context starts, so that Frame can find
    // it there.
    void BeforeStart(Context& c) override {
        c.MoreBindings = [](Context& context) { context.BindControllerHere<MouseController>(); };
    }
    // The order is the path of the input: the engine's frame takes in the queued mouse events, the
    // mouse controller passes them on, and the step then steers by them. Swapped, a step would use
    // the previous frame's mouse.
    void Frame() {
        runtime.RunFrame();
        context->Find<MouseController>()->Update(Engine::Time::DeltaTime());
        Step(1);
    }
};

} // namespace

TEST_F(HeroInEditor, AMouseDragSteersWithinTheRoadAndReleasingFreezesHim) {
    ASSERT_TRUE(Engine::Application::IsEditor());
    Dispatch(LevelEvents::Started);
    auto& input = Engine::InputSystem::Current();
    input.QueueMouseMove({500, 400});
    input.QueueMouseButton(0, true, {500, 400});
    Frame();
    // Far beyond the right edge, over a few frames.
    for (float x = 600; x <= 3000; x += 300) {
        input.QueueMouseMove({x, 400});
        Frame();
    }
    // The target is at the edge by now, and he closes only part of the gap with each step, so he
    // needs time to settle within the tolerance.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(Model().HeroOffsetX, Settings().MaxMoveOffsetX, 1e-4f);
    // Back to the left and let go halfway.
    input.QueueMouseMove({-2000, 400});
    // Just a few frames: at no more than 0.2 units a step he leaves the right edge but cannot get
    // near the left one before the button is released.
    Frame();
    Frame();
    input.QueueMouseButton(0, false, {-2000, 400});
    Frame();
    Frame();
    const float stopped = Model().HeroOffsetX;
    EXPECT_GT(stopped, -Settings().MaxMoveOffsetX);
    EXPECT_LT(stopped, Settings().MaxMoveOffsetX);
    for (int i = 0; i < 30; ++i) Frame();
    // The mouse is still far to the left, so any drift here would mean that he still follows it.
    EXPECT_NEAR(Model().HeroOffsetX, stopped, 1e-5f);
}
