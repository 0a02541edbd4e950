#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "tests/game/run/monsters/controllers/SquadTestScene.h"

using namespace SquadTest;

namespace {

class Squad : public Fixture {
protected:
    MonsterSize SizeOf(const MonsterDataPtr& monster) { return monster->Size(); }
    float Health(const MonsterDataPtr& monster) { return monster->Model()->Health(); }
    float Total(const MonsterDataPtr& monster) { return monster->Model()->TotalHealth; }
    GunView* FirstGun(const MonsterDataPtr& monster) { return ViewOf(monster).ActiveView()->_gunViewsList.front().Get(); }
};

} // namespace

TEST_F(Squad, SpawnsTheTeamInOrderAlignsItAtTheArenaAndReusesTheControllersNextLevel) {
    Dispatch(MonsterEvents::SpawnBadMonsters,
             BadMonstersTeamData({MonsterType::Bat, MonsterSize::Small}, {MonsterType::Unknown, MonsterSize::Small},
                                 {MonsterType::Cat, MonsterSize::Large}));
    Dispatch(MonsterEvents::SpawnBadMonster, BadMonsterData(MonsterType::Unknown, MonsterSize::Small));
    const MonsterDataPtr dog = SpawnGood(MonsterType::Dog, MonsterSize::Medium, 20.0f, 1.0f, 3);
    ASSERT_EQ(Model().BadMonsters.size(), 2u);
    const MonsterDataPtr bat = Model().BadMonsters[0];
    const MonsterDataPtr cat = Model().BadMonsters[1];
    EXPECT_EQ(bat->Type, MonsterType::Bat);
    EXPECT_EQ(cat->Type, MonsterType::Cat);
    EXPECT_EQ(cat->Size(), MonsterSize::Large);
    EXPECT_EQ(ViewOf(cat).ActiveView(), ViewOf(cat).GetEvolution(MonsterSize::Large));
    EXPECT_EQ(Model().GoodMonsters, std::vector<MonsterDataPtr>{dog});
    // The good monster waits in its gate, facing back down the road, with its spawn size and count.
    EXPECT_EQ(dog->State(), MonsterState::Idle);
    EXPECT_EQ(Good(dog).BallsCounter(), 3);
    EXPECT_NEAR(ViewOf(dog).GetTransform().Position().z, 20.0f, 1e-4f);
    EXPECT_NEAR(Engine::Rotation::ToEuler(ViewOf(dog).GetTransform().Rotation()).y, 180.0f, 1e-3f);

    Dispatch(LevelEvents::Loaded);
    // Two enemies at the arena (z 120): 1.8 apart across the centre line, 1.5 ahead of it.
    EXPECT_NEAR(ViewOf(bat).GetTransform().Position().x, -0.9f, 1e-4f);
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().x, 0.9f, 1e-4f);
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().z, ArenaZ + 1.5f, 1e-4f);
    EXPECT_EQ(Model().BattleBadMonsters, Model().BadMonsters);
    EXPECT_EQ(cat->State(), MonsterState::Battle);
    EXPECT_FLOAT_EQ(Health(cat), monsters->GetHealthPoints(MonsterSize::Large));

    Dispatch(LevelEvents::Clear);
    EXPECT_TRUE(Model().BadMonsters.empty());
    EXPECT_TRUE(Model().BattleBadMonsters.empty());
    EXPECT_TRUE(Model().GoodMonsters.empty());
    EXPECT_FALSE(ViewOf(dog).GetGameObject().ActiveSelf());
    EXPECT_EQ(BadPool().Free().size(), 2u);

    // The next level takes the same controllers and monsters back.
    Dispatch(MonsterEvents::SpawnBadMonster, BadMonsterData(MonsterType::Cat, MonsterSize::Small));
    EXPECT_EQ(Model().BadMonsters.front(), cat);
    EXPECT_EQ(cat->Size(), MonsterSize::Small);
    EXPECT_EQ(SpawnGood(MonsterType::Dog, MonsterSize::Small, 5.0f), dog);
    EXPECT_TRUE(ViewOf(dog).GetGameObject().ActiveSelf());

    // A Gym level neither aligns the team nor copies it into the battle.
    Model().LevelType = LevelType::Gym;
    const Engine::Vector3 before = ViewOf(cat).GetTransform().Position();
    Model().BattleBadMonsters.clear();
    Dispatch(LevelEvents::Loaded);
    EXPECT_TRUE(Model().BattleBadMonsters.empty());
    EXPECT_NEAR(Engine::VectorMath::Distance(ViewOf(cat).GetTransform().Position(), before), 0.0f, 1e-4f);
}

TEST_F(Squad, AnObstacleHitWalksTheSquadFromItsLastMember) {
    const MonsterDataPtr bat = Join(MonsterType::Bat, MonsterSize::Small);
    const MonsterDataPtr cat = Join(MonsterType::Cat, MonsterSize::Medium);
    const MonsterDataPtr dog = Join(MonsterType::Dog, MonsterSize::Large);
    cat->Model()->SetHealth(150.0f);
    Frames(1); // the guns have started
    ASSERT_EQ(Model().SquadMonsters, (std::vector<MonsterDataPtr>{bat, cat, dog}));
    recorder->Log.clear();

    Dispatch(GameEvents::HeroDamaged, HeroDamageSource::Squad); // the squad's own hits: nothing here
    EXPECT_TRUE(recorder->Log.empty());
    Dispatch(GameEvents::HeroDamaged, HeroDamageSource::Obstacle);
    // The Small one dies, the others shrink one size with their health numbers as they were.
    EXPECT_EQ(recorder->Log, std::vector<std::string>{"Dying Bat"});
    EXPECT_EQ(bat->State(), MonsterState::DeadOnTrack);
    EXPECT_FLOAT_EQ(Health(bat), 0.0f);
    EXPECT_EQ(Model().SquadMonsters, (std::vector<MonsterDataPtr>{cat, dog}));
    EXPECT_EQ(Model().MonstersCounter, 2);
    EXPECT_FALSE(Model().SquadHashSet.contains(MonsterType::Bat));
    EXPECT_EQ(SizeOf(cat), MonsterSize::Small);
    EXPECT_EQ(ViewOf(cat).ActiveView(), ViewOf(cat).GetEvolution(MonsterSize::Small));
    EXPECT_FLOAT_EQ(Health(cat), 150.0f);
    EXPECT_FLOAT_EQ(Total(cat), monsters->GetHealthPoints(MonsterSize::Medium));
    EXPECT_EQ(SizeOf(dog), MonsterSize::Medium);
    EXPECT_FLOAT_EQ(Health(dog), monsters->GetHealthPoints(MonsterSize::Large));
    // The survivors close up by list position.
    EXPECT_EQ(Good(cat).MonsterIndex(), 0);
    EXPECT_EQ(Good(dog).MonsterIndex(), 1);
    Seconds(1.0f);
    EXPECT_FALSE(FirstGun(bat)->IsGunActive);

    // On a Boss level the hit changes no monster.
    Model().LevelType = LevelType::Boss;
    recorder->Log.clear();
    Dispatch(GameEvents::HeroDamaged, HeroDamageSource::Obstacle);
    Dispatch(MonsterEvents::Damaged, cat);
    EXPECT_EQ(recorder->Log, (std::vector<std::string>{"ApplyDamage", "ApplyDamage", "Damaged Cat", "ApplyDamage"}));
    EXPECT_EQ(SizeOf(cat), MonsterSize::Small);
    EXPECT_EQ(SizeOf(dog), MonsterSize::Medium);
    EXPECT_EQ(cat->State(), MonsterState::Running);
}

TEST_F(Squad, EvolutionKeepsTheHealthFractionAndTheGunsDevolutionNeverKills) {
    const MonsterDataPtr cat = Join(MonsterType::Cat, MonsterSize::Medium);
    const MonsterDataPtr dog = Join(MonsterType::Dog, MonsterSize::Large);
    const MonsterDataPtr bat = Join(MonsterType::Bat, MonsterSize::Small);
    const MonsterDataPtr mole = Join(MonsterType::Mole, MonsterSize::Small);
    cat->Model()->SetHealth(100.0f); // half of Medium's 200
    FirstGun(cat)->ShootRate = 7.0f;
    FirstGun(cat)->ShootDamage = 30.0f;
    mole->Model()->State = MonsterState::DeadOnTrack;
    // A monster that never had a total health takes the whole health of its new size.
    bat->Model()->TotalHealth = 0.0f;
    bat->Model()->SetHealth(0.0f);
    // The gun list is rebuilt on the completion: every size has changed by then.
    std::vector<MonsterSize> sizesAtCompletion;
    recorder->UpgradeCompleted = [&] { sizesAtCompletion = {cat->Size(), dog->Size(), bat->Size(), mole->Size()}; };

    Dispatch(MonsterEvents::Upgrade);
    EXPECT_EQ(SizeOf(cat), MonsterSize::Large);
    EXPECT_FLOAT_EQ(Total(cat), 350.0f);
    EXPECT_FLOAT_EQ(Health(cat), 175.0f);
    EXPECT_FLOAT_EQ(FirstGun(cat)->ShootRate, 7.0f); // carried over to the new evolution's gun
    EXPECT_FLOAT_EQ(FirstGun(cat)->ShootDamage, 30.0f);
    EXPECT_EQ(SizeOf(dog), MonsterSize::Large);       // already Large
    EXPECT_EQ(SizeOf(mole), MonsterSize::Small);      // dead
    EXPECT_EQ(SizeOf(bat), MonsterSize::Medium);
    EXPECT_FLOAT_EQ(Health(bat), 200.0f);
    EXPECT_EQ(sizesAtCompletion, (std::vector<MonsterSize>{MonsterSize::Large, MonsterSize::Large, MonsterSize::Medium,
                                                           MonsterSize::Small}));

    recorder->Log.clear();
    Dispatch(MonsterEvents::Downgrade);
    Dispatch(MonsterEvents::Downgrade);
    Dispatch(MonsterEvents::Downgrade);
    EXPECT_EQ(SizeOf(cat), MonsterSize::Small);
    EXPECT_EQ(SizeOf(bat), MonsterSize::Small);
    EXPECT_EQ(cat->State(), MonsterState::Running); // a Small member stays Small and alive
    EXPECT_FLOAT_EQ(Health(cat), 175.0f);
    EXPECT_EQ(recorder->Log, std::vector<std::string>(3, "RunningDowngradeCompleted"));
    Seconds(1.0f);
    EXPECT_NEAR(ViewOf(cat).Container()->LocalScale().x, 1.0f, 1e-4f); // the highlight pulse ended
}

TEST_F(Squad, ARevivalOnTheTrackBringsBackOnlyTheMonstersKilledOnTheTrack) {
    Model().LevelState = LevelState::Gameplay;
    Model().HeroDistance = 20.0f;
    const MonsterDataPtr bat = Join(MonsterType::Bat, MonsterSize::Small);
    const MonsterDataPtr cat = Join(MonsterType::Cat, MonsterSize::Medium);
    const MonsterDataPtr dog = SpawnGood(MonsterType::Dog, MonsterSize::Small, 40.0f); // never collected
    Frames(1);
    Dispatch(MonsterEvents::Damaged, bat);
    ASSERT_EQ(bat->State(), MonsterState::DeadOnTrack);
    Seconds(1.0f);
    ASSERT_FALSE(FirstGun(bat)->IsGunActive);
    recorder->Log.clear();

    Dispatch(LevelEvents::Revive);
    EXPECT_EQ(bat->State(), MonsterState::Running);
    EXPECT_EQ(SizeOf(bat), MonsterSize::Large);
    EXPECT_FLOAT_EQ(Health(bat), 350.0f);
    EXPECT_FLOAT_EQ(Total(bat), 350.0f);
    EXPECT_TRUE(FirstGun(bat)->IsGunActive);
    EXPECT_EQ(Model().SquadMonsters, (std::vector<MonsterDataPtr>{cat, bat}));
    EXPECT_EQ(recorder->Log, (std::vector<std::string>{"AddToSquad Bat", "AddedToSquad Bat", "Activated"}));
    // It reappears in its formation slot at once.
    const SplinePosition slot = Good(bat).GetSquadPosition();
    EXPECT_NEAR(Good(bat).LocalPosition().Distance, slot.Distance, 1e-5f);
    EXPECT_NEAR(ViewOf(bat).GetTransform().Position().z, Model().HeroDistance + slot.Distance, 1e-3f);
    EXPECT_EQ(dog->State(), MonsterState::Idle);
    EXPECT_EQ(SizeOf(cat), MonsterSize::Medium);

    // A dead monster whose type another member holds stays dead.
    Dispatch(MonsterEvents::Damaged, cat);
    Dispatch(MonsterEvents::Damaged, cat);
    ASSERT_EQ(cat->State(), MonsterState::DeadOnTrack);
    const MonsterDataPtr other = Join(MonsterType::Cat, MonsterSize::Small);
    Dispatch(LevelEvents::Revive);
    EXPECT_EQ(cat->State(), MonsterState::DeadOnTrack);
    EXPECT_EQ(other->State(), MonsterState::Running);
}

TEST_F(Squad, ARevivalInBattlePullsInTheMonstersTheHeroLeftBehindUpToTheEnemyCount) {
    Dispatch(MonsterEvents::SpawnBadMonster, BadMonsterData(MonsterType::Snake, MonsterSize::Small));
    Dispatch(MonsterEvents::SpawnBadMonster, BadMonsterData(MonsterType::Cat, MonsterSize::Small));
    const MonsterDataPtr bat = SpawnGood(MonsterType::Bat, MonsterSize::Small, 10.0f);
    const MonsterDataPtr dog = SpawnGood(MonsterType::Dog, MonsterSize::Small, 20.0f);   // passed, never freed
    const MonsterDataPtr worm = SpawnGood(MonsterType::Worm, MonsterSize::Small, 30.0f); // passed too
    const MonsterDataPtr mole = SpawnGood(MonsterType::Mole, MonsterSize::Small, 160.0f); // ahead of the hero
    Dispatch(LevelEvents::Loaded);
    ASSERT_EQ(Model().BattleBadMonsters.size(), 2u);
    Model().HeroDistance = 10.0f;
    Good(bat).OnGateBulletTriggered();
    Frames(1);
    // The battle: the squad's only member falls far behind the running hero.
    Model().LevelState = LevelState::Battle;
    Model().HeroDistance = 110.0f;
    bat->Model()->State = MonsterState::RunningBattle;
    HitWith(bat, 1000.0f, true);
    ASSERT_EQ(bat->State(), MonsterState::DeadOnBattle);
    ASSERT_TRUE(Model().SquadMonsters.empty());

    Dispatch(LevelEvents::Revive);
    // The fallen member, then the first monster the hero passed, as long as the squad is smaller
    // than the enemy team.
    EXPECT_EQ(Model().SquadMonsters, (std::vector<MonsterDataPtr>{bat, dog}));
    for (const MonsterDataPtr& m : {bat, dog}) {
        EXPECT_EQ(m->State(), MonsterState::Battle);
        EXPECT_EQ(SizeOf(m), MonsterSize::Large);
        EXPECT_TRUE(FirstGun(m)->IsGunActive);
        EXPECT_NEAR(Engine::Rotation::ToEuler(ViewOf(m).GetTransform().Rotation()).y, 0.0f, 1e-3f); // along the arena
    }
    EXPECT_EQ(worm->State(), MonsterState::Idle);
    EXPECT_EQ(mole->State(), MonsterState::Idle);
    // Both at their fight slots, 1.5 before the arena's centre.
    EXPECT_NEAR(ViewOf(bat).GetTransform().Position().x, -0.9f, 1e-4f);
    EXPECT_NEAR(ViewOf(dog).GetTransform().Position().x, 0.9f, 1e-4f);
    EXPECT_NEAR(ViewOf(dog).GetTransform().Position().z, ArenaZ - 1.5f, 1e-4f);
}
