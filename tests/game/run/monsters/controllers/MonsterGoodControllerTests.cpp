#include "engine/physics/CapsuleCollider.h"
#include "framework/animation/Easing.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/controllers/SquadRules.h"
#include "tests/game/run/monsters/controllers/SquadTestScene.h"

#include <cmath>

using namespace SquadTest;

namespace {

class SquadMonster : public Fixture {
protected:
    float Length(const SplinePosition& a, const SplinePosition& b) {
        return std::hypot(a.Distance - b.Distance, a.Offset - b.Offset);
    }
    void ExpectSlot(const SplinePosition& actual, const SplinePosition& expected, const std::string& what) {
        EXPECT_NEAR(actual.Distance, expected.Distance, 1e-5f) << what;
        EXPECT_NEAR(actual.Offset, expected.Offset, 1e-5f) << what;
    }
};

} // namespace

TEST_F(SquadMonster, TheGatesLastBulletFreesItAndItCatchesUpAtTheBoostedSpeed) {
    Model().HeroDistance = 10.0f;
    const MonsterDataPtr cat = SpawnGood(MonsterType::Cat, MonsterSize::Small, 20.0f, 0.0f, 3);
    MonsterGoodController& c = Good(cat);
    c.OnGateBulletTriggered();
    c.OnGateBulletTriggered();
    EXPECT_EQ(cat->State(), MonsterState::Idle);
    EXPECT_EQ(c.BallsCounter(), 1);
    EXPECT_TRUE(recorder->Log.empty());
    Step(5); // still in its gate: nothing moves it
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().z, 20.0f, 1e-4f);

    c.OnGateBulletTriggered();
    EXPECT_EQ(recorder->Log, (std::vector<std::string>{"AddToSquad Cat", "AddedToSquad Cat", "Activated", "Collected"}));
    EXPECT_EQ(cat->State(), MonsterState::Running);
    EXPECT_EQ(Model().SquadMonsters, std::vector<MonsterDataPtr>{cat});
    EXPECT_FLOAT_EQ(cat->Model()->Health(), monsters->GetHealthPoints(MonsterSize::Small));
    // It starts from where it stands, 10 ahead of the hero, at 1.5 times the catch-up speed.
    ExpectSlot(c.LocalPosition(), SplinePosition(10.0f, 0.0f), "start");
    EXPECT_FLOAT_EQ(c.SpeedMultiplier(), monsters->ActivationSpeedMultiplier);
    const SplinePosition slot = c.GetSquadPosition();
    ExpectSlot(slot, monsters->GetSquadPosition(0, 1), "lone member, hero on the centre line");

    const float perStep = monsters->LocalSpeed * monsters->ActivationSpeedMultiplier;
    const float gap = Length(c.LocalPosition(), slot);
    Step(1);
    EXPECT_NEAR(gap - Length(c.LocalPosition(), slot), perStep, 1e-4f);
    // The road placement: the hero's distance plus the local distance; the side closes by a share.
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().z, 10.0f + c.LocalPosition().Distance, 1e-3f);
    EXPECT_NEAR(c.Position().Offset, c.LocalPosition().Offset * monsters->OffsetLerp, 1e-5f);

    // Within about a second (60 steps) it is in its slot, and then slows to the normal speed.
    const int steps = static_cast<int>(std::ceil((gap - perStep) / perStep));
    EXPECT_LE(steps + 1, 90);
    Step(steps);
    ExpectSlot(c.LocalPosition(), slot, "arrived");
    EXPECT_FLOAT_EQ(c.SpeedMultiplier(), monsters->ActivationSpeedMultiplier);
    Step(1);
    EXPECT_FLOAT_EQ(c.SpeedMultiplier(), 1.0f);

    // A gate asking for no bullet never frees its monster; an inactive monster ignores hits.
    const MonsterDataPtr dog = SpawnGood(MonsterType::Dog, MonsterSize::Small, 30.0f, 0.0f, 0);
    for (int i = 0; i < 5; ++i) Good(dog).OnGateBulletTriggered();
    EXPECT_EQ(dog->State(), MonsterState::Idle);
    const MonsterDataPtr bat = SpawnGood(MonsterType::Bat, MonsterSize::Small, 30.0f, 0.0f, 1);
    ViewOf(bat).GetGameObject().SetActive(false);
    Good(bat).OnGateBulletTriggered();
    EXPECT_EQ(Good(bat).BallsCounter(), 1);
}

TEST_F(SquadMonster, FormationSlotsFollowTheLargestSquadAndALoneMemberSlidesToTheCentre) {
    const MonsterDataPtr bat = Join(MonsterType::Bat, MonsterSize::Small);
    const SplinePosition centre = monsters->GetCenterSquadPosition();
    const SplinePosition lone = monsters->GetSquadPosition(0, 1);
    struct Case {
        float HeroOffset;
        float Blend;
    };
    const float max = monsters->MaxHeroMoveOffsetX;
    using Corvane::Animation::DataTypes::Easing;
    for (const Case& k : {Case{0.0f, 0.0f}, Case{max / 2, Easing::ExpoIn(0.5f)}, Case{-max / 2, Easing::ExpoIn(0.5f)},
                          Case{max, 1.0f}, Case{-2 * max, 1.0f}}) {
        Model().HeroOffsetX = k.HeroOffset;
        ExpectSlot(Good(bat).GetSquadPosition(), SplinePosition::Lerp(lone, centre, k.Blend),
                   "hero offset " + std::to_string(k.HeroOffset));
    }
    EXPECT_FLOAT_EQ(LoneMemberBlend(1.0f, 0.0f), 0.0f); // no steering range: no blend

    // Two members: the small-squad table, no blend.
    Model().HeroOffsetX = max;
    const MonsterDataPtr cat = Join(MonsterType::Cat, MonsterSize::Small);
    ExpectSlot(Good(bat).GetSquadPosition(), monsters->GetSquadPosition(0, 2), "first of two");
    ExpectSlot(Good(cat).GetSquadPosition(), monsters->GetSquadPosition(1, 2), "second of two");
    // Three once: the large table from then on, even after one died; survivors close up.
    const MonsterDataPtr dog = Join(MonsterType::Dog, MonsterSize::Small);
    EXPECT_EQ(Model().MonsterMaxIndex, 3);
    Dispatch(MonsterEvents::Damaged, bat);
    EXPECT_EQ(Good(cat).MonsterIndex(), 0);
    EXPECT_EQ(Good(dog).MonsterIndex(), 1);
    ExpectSlot(Good(cat).GetSquadPosition(), monsters->GetSquadPosition(0, 3), "survivor 0");
    ExpectSlot(Good(dog).GetSquadPosition(), monsters->GetSquadPosition(1, 3), "survivor 1");
    // A fourth place has no slot: it runs on the hero's own position.
    ExpectSlot(monsters->GetSquadPosition(3, 3), SplinePosition(0.0f, 0.0f), "fourth");

    // A duplicate of a type in the squad takes an index and raises the counters, but the list keeps one.
    const MonsterDataPtr second = Join(MonsterType::Cat, MonsterSize::Small);
    EXPECT_EQ(Model().SquadMonsters.size(), 2u);
    EXPECT_EQ(Good(second).MonsterIndex(), 2);
    EXPECT_EQ(Model().MonstersCounter, 3);
    EXPECT_EQ(Model().MonsterMaxIndex, 3);
    // Its death does not free the member's type.
    Dispatch(MonsterEvents::Damaged, second);
    EXPECT_TRUE(Model().SquadHashSet.contains(MonsterType::Cat));
    EXPECT_EQ(Model().MonstersCounter, 3);
    Dispatch(MonsterEvents::Damaged, cat);
    EXPECT_FALSE(Model().SquadHashSet.contains(MonsterType::Cat));
    EXPECT_EQ(Model().MonstersCounter, 2);
}

TEST_F(SquadMonster, TravelStaysOnTheRoadAndTheOffsetEasesTowardTheHero) {
    const MonsterDataPtr bat = Join(MonsterType::Bat, MonsterSize::Small, 0.0f);
    MonsterGoodController& c = Good(bat);
    Step(200); // in its slot
    Model().HeroOffsetX = 10.0f; // far beyond the road
    for (int i = 0; i < 400; ++i) Step(1, 0.15f);
    EXPECT_NEAR(c.Position().Offset, monsters->MaxMoveOffsetX, 1e-4f);
    EXPECT_NEAR(ViewOf(bat).GetTransform().Position().x, monsters->MaxMoveOffsetX, 1e-3f);
    // The side offset settles within 1% of a 2-unit step in 30 steps.
    Model().HeroOffsetX = 0.0f;
    Step(300);
    Model().HeroOffsetX = 2.0f;
    Step(30);
    EXPECT_LT(std::fabs(c.Position().Offset - (c.LocalPosition().Offset + 2.0f)), 0.02f);
}

TEST_F(SquadMonster, BulletsHitOnlyARunningMonsterAndADeathLeavesTheBodyWhereItFell) {
    Dispatch(MonsterEvents::SpawnBadMonster, BadMonsterData(MonsterType::Bat, MonsterSize::Small));
    const MonsterDataPtr bat = Model().BadMonsters.back();
    Dispatch(LevelEvents::Loaded);
    // Waiting at the arena (Battle): a bullet is left alone and flies on.
    Bullet* ignored = HitWith(bat, 30.0f, false);
    EXPECT_TRUE(ignored->IsInFlight());
    EXPECT_FLOAT_EQ(bat->Model()->Health(), 100.0f);

    Dispatch(BattleEvents::Started);
    ASSERT_EQ(bat->State(), MonsterState::Running);
    // The team's root stands turned somewhere along the road.
    badView->GetTransform().SetPositionAndRotation(Engine::Vector3(2.0f, 0.0f, 50.0f), Engine::Rotation::Euler(0, 30, 0));
    Bullet* hit = HitWith(bat, 30.0f, false);
    EXPECT_FALSE(hit->IsInFlight()); // back in its pool, without an explosion
    EXPECT_FLOAT_EQ(bat->Model()->Health(), 70.0f);
    EXPECT_TRUE(Bad(bat).IsHitAnimationRunning());
    // A second contact of the same bullet in that step counts for nothing.
    ViewOf(bat).OnTriggerEnter(*hit->GetGameObject().GetComponent<Engine::SphereCollider>());
    EXPECT_FLOAT_EQ(bat->Model()->Health(), 70.0f);
    EXPECT_TRUE(recorder->Log.empty());

    const Engine::Vector3 where = ViewOf(bat).GetTransform().Position();
    const Engine::Quaternion facing = ViewOf(bat).GetTransform().Rotation();
    HitWith(bat, 80.0f, false);
    EXPECT_EQ(recorder->Log, (std::vector<std::string>{"Dying Bat", "MonsterDeath"}));
    EXPECT_EQ(recorder->StateAtDying, std::vector<MonsterState>{MonsterState::Running}); // not yet dead at Dying
    EXPECT_EQ(bat->State(), MonsterState::DeadOnBattle);
    EXPECT_EQ(ViewOf(bat).GetTransform().Parent(), badView->GetTransform().Parent());
    EXPECT_NEAR(Engine::VectorMath::Distance(ViewOf(bat).GetTransform().Position(), where), 0.0f, 1e-4f);
    EXPECT_NEAR(Engine::Rotation::Angle(ViewOf(bat).GetTransform().Rotation(), facing), 0.0f, 1e-2f);
    // The team runs on without it; a dead enemy takes no more bullets.
    badView->GetTransform().SetPosition(Engine::Vector3(2.0f, 0.0f, 60.0f));
    EXPECT_NEAR(Engine::VectorMath::Distance(ViewOf(bat).GetTransform().Position(), where), 0.0f, 1e-4f);
    EXPECT_TRUE(HitWith(bat, 10.0f, false)->IsInFlight());

    // The next reset puts it back under its group, where it lies.
    Dispatch(LevelEvents::Restart);
    EXPECT_EQ(ViewOf(bat).GetTransform().Parent(), &badView->GetTransform());
}

TEST_F(SquadMonster, EnemyBulletsAreDividedByTheResistanceAndAZeroResistanceCountsAsOne) {
    const MonsterDataPtr cat = Join(MonsterType::Cat, MonsterSize::Small);
    struct Case {
        float Resistance;
        float Loss;
    };
    for (const Case& k : {Case{1.0f, 10.0f}, Case{2.0f, 5.0f}, Case{0.0f, 10.0f}, Case{-0.5f, 10.0f}}) {
        ViewOf(cat).Resistance = k.Resistance;
        const float before = cat->Model()->Health();
        HitWith(cat, 10.0f, true);
        EXPECT_FLOAT_EQ(before - cat->Model()->Health(), k.Loss) << k.Resistance;
    }
    EXPECT_EQ(blood->Pool().CountActive(), 4);

    // An obstacle on the track: its fail type and the squad's damage.
    Engine::GameObject* saw = Engine::GameObject::Create("Saw");
    saw->AddComponent<TestSawView>();
    Engine::GameObject* blade = Engine::GameObject::Create("Blade", &saw->GetTransform());
    blade->SetTag("Obstacle");
    auto* collider = blade->AddComponent<Engine::CapsuleCollider>();
    recorder->Log.clear();
    ViewOf(cat).OnTriggerEnter(*collider);
    EXPECT_EQ(recorder->Log, (std::vector<std::string>{"ObstacleCollided Saw", "Damaged Cat", "Dying Cat"}));
    EXPECT_EQ(cat->State(), MonsterState::DeadOnTrack);
}

TEST_F(SquadMonster, WalksToItsFightSlotAtTheArenaThenRunsInFormationInTheBattle) {
    Model().HeroDistance = 100.0f;
    const MonsterDataPtr bat = Join(MonsterType::Bat, MonsterSize::Small, 100.0f);
    const MonsterDataPtr cat = Join(MonsterType::Cat, MonsterSize::Small, 100.0f);
    Step(120);
    Dispatch(GameEvents::ArenaReached);
    EXPECT_EQ(bat->State(), MonsterState::ArenaReaching);
    EXPECT_TRUE(Model().IsArenaReaching());
    // The slot: 1.5 before the arena's centre, the two 1.8 apart; RunningSpeedZ per frame.
    const Engine::Vector3 target(0.9f, 0.0f, ArenaZ - 1.5f);
    const float distance = Engine::VectorMath::Distance(ViewOf(cat).GetTransform().Position(), target);
    const int frames = static_cast<int>(std::ceil(distance / monsters->RunningSpeedZ));
    Frames(frames / 2);
    EXPECT_EQ(cat->State(), MonsterState::ArenaReaching);
    Frames(frames - frames / 2 + 1);
    Seconds(monsters->RotationTime);
    EXPECT_EQ(cat->State(), MonsterState::Battle);
    EXPECT_FALSE(Model().IsArenaReaching());
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().x, 0.9f, 1e-3f);
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().z, ArenaZ - 1.5f, 1e-3f);
    EXPECT_NEAR(Engine::Rotation::ToEuler(ViewOf(cat).GetTransform().Rotation()).y, 0.0f, 1e-2f); // along the arena

    // The running battle: each member at once in its slot of the level's squad size beside the hero.
    Model().SetMaxSquadSize(3);
    Model().HeroDistance = ArenaZ;
    Dispatch(BattleEvents::Started);
    EXPECT_EQ(cat->State(), MonsterState::RunningBattle);
    const SplinePosition slot = monsters->GetSquadPosition(1, 3);
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().z, ArenaZ + slot.Distance, 1e-3f);
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().x, slot.Offset, 1e-3f);

    // Healing: a heal sphere by HealValue up to the total; the heal gate to full.
    cat->Model()->SetHealth(10.0f);
    Dispatch(CollectablesEvents::Received, CollectableType::HealSphere);
    EXPECT_FLOAT_EQ(cat->Model()->Health(), 10.0f + monsters->HealValue);
    Dispatch(CollectablesEvents::Received, CollectableType::Gem);
    EXPECT_FLOAT_EQ(cat->Model()->Health(), 10.0f + monsters->HealValue);
    Dispatch(GatesEvents::HealGatePassed);
    EXPECT_FLOAT_EQ(cat->Model()->Health(), cat->Model()->TotalHealth);
    for (int i = 0; i < 20; ++i) Dispatch(CollectablesEvents::Received, CollectableType::HealSphere);
    EXPECT_FLOAT_EQ(cat->Model()->Health(), cat->Model()->TotalHealth);
}

TEST_F(SquadMonster, TheEditorsFastFightPutsMonstersBesideTheHeroUpToTheSquadSize) {
    Model().SetMaxSquadSize(2);
    Model().HeroDistance = 50.0f;
    const MonsterDataPtr bat = SpawnGood(MonsterType::Bat, MonsterSize::Small, 10.0f);
    const MonsterDataPtr cat = SpawnGood(MonsterType::Cat, MonsterSize::Small, 20.0f);
    const MonsterDataPtr dog = SpawnGood(MonsterType::Dog, MonsterSize::Small, 30.0f);
    Dispatch(GameEvents::FastFighting);
    // Two places: the first two join at once, in the fast-fight size, beside the hero.
    EXPECT_EQ(Model().SquadMonsters, (std::vector<MonsterDataPtr>{bat, cat}));
    EXPECT_EQ(dog->State(), MonsterState::Idle);
    EXPECT_EQ(Model().MonstersCounter, 2);
    EXPECT_EQ(Model().MonsterMaxIndex, 0); // left as it was
    for (const MonsterDataPtr& m : {bat, cat}) {
        EXPECT_EQ(m->State(), MonsterState::Running);
        EXPECT_EQ(m->Size(), monsters->FastFightingSize);
    }
    const SplinePosition slot = monsters->GetSquadPosition(1, 2);
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().z, 50.0f + slot.Distance, 1e-3f);
    EXPECT_NEAR(ViewOf(cat).GetTransform().Position().x, slot.Offset, 1e-3f);
}
