/*
 * Tests when the hero's and the squad's guns fire, how often and in which direction. The fixture
 * adds a hero with one gun and binds the shooting controller before the context starts; tests then
 * move the level through its states with events and call Run, which steps the frame, the squad and
 * the guns in that order and counts the bullets that became active. The last test repeats this
 * with a full squad and counts memory allocations.
 */
#include "engine/physics/IdTable.h"
#include "engine/render/LineRenderer.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/HeroView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/shooting/MonsterShootingController.h"
#include "tests/game/run/monsters/controllers/SquadTestScene.h"
#include "tests/support/AllocationCounter.h"

#include <cmath>

using namespace SquadTest;

namespace {

class Shooting : public Fixture {
protected:
    // Runs before the context starts, since the bindings need a finished hero. The bindings are
    // stored as a callback and use the fixture's heroView, so that field has to be set by then.
    void BeforeStart(Context& c) override {
        hero = Engine::GameObject::Create("Hero");
        hero->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, 5.0f));
        heroView = hero->AddComponent<HeroView>();
        Engine::GameObject* gunObject = Engine::GameObject::Create("Gun", &hero->GetTransform());
        heroGun = gunObject->AddComponent<GunView>();
        heroGun->_isCharacterGun = true;
        Engine::GameObject* origin = Engine::GameObject::Create("Origin", &gunObject->GetTransform());
        // With the hero at z 5 this puts the muzzle at (0.2, 1, 5.5), the start position expected
        // of a shot.
        origin->GetTransform().SetLocalPosition(Engine::Vector3(0.2f, 1.0f, 0.5f));
        heroGun->_projectileOrigin = Engine::Handle<Engine::Transform>(&origin->GetTransform());
        c.MoreBindings = [this](Context& context) {
            context.BindInstanceHere<HeroView>(*heroView);
            context.BindControllerHere<MonsterShootingController>();
        };
    }
    void SetUp() override {
        // The base builds the context that the next line searches, so it has to go first.
        Fixture::SetUp();
        shooting = context->Find<MonsterShootingController>();
        ASSERT_NE(shooting, nullptr);
        Frames(1); // the guns start
        heroGun->ShootRate = 4.0f;
        heroGun->ShootDamage = 14.0f;
        Dispatch(LevelEvents::Loaded);
    }
    // Frames of the level with the squad's fixed step and the guns after it; the shots made.
    int Run(int frames, float heroSpeed = 0.0f) {
        int shots = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            Step(1, heroSpeed);
            // Counted right around the guns' step: bullets that return to the pool during the
            // frame or the squad's step would otherwise cancel out new shots.
            const int before = bullets->Pool().CountActive();
            shooting->FixedUpdate();
            shots += bullets->Pool().CountActive() - before;
        }
        return shots;
    }
    // Looks up the active view at each call, so after an evolution it gives the new gun; a pointer
    // kept from before would be the old one.
    GunView* GunOf(const MonsterDataPtr& monster) { return ViewOf(monster).ActiveView()->_gunViewsList.front().Get(); }

    Engine::GameObject* hero = nullptr;
    HeroView* heroView = nullptr;
    GunView* heroGun = nullptr;
    MonsterShootingController* shooting = nullptr;
};

} // namespace

TEST_F(Shooting, ShootsFromTheStartOfTheRunToTheArenaAndInTheRunningBattle) {
    EXPECT_EQ(shooting->Guns(), std::vector<GunView*>{heroGun});
    struct Row {
        const char* What;
        std::function<void()> Do;
        bool On;
    };
    // Filled by one of the rows and used again after the loop, so it lives outside both.
    MonsterDataPtr cat;
    const Row rows[] = {
        {"loaded", [] {}, false},
        {"started", [&] { Dispatch(LevelEvents::Started); }, true},
        {"arena", [&] { Dispatch(GameEvents::ArenaReached); }, false},
        {"battle with an empty squad", [&] { Dispatch(BattleEvents::Started); }, false},
        {"battle with a squad", [&] { cat = Join(MonsterType::Cat, MonsterSize::Small); Dispatch(BattleEvents::Started); }, true},
        {"won", [&] { Dispatch(BattleEvents::RunBattleWin); }, false},
        {"again", [&] { Dispatch(LevelEvents::Started); }, true},
        {"failed", [&] { Dispatch(BattleEvents::Failed); }, false},
        {"again", [&] { Dispatch(LevelEvents::Started); }, true},
        {"restart", [&] { Dispatch(LevelEvents::Restart); }, false},
    };
    // The rows form one story: each starts in the state the previous one left, so moving a row
    // changes what it tests.
    for (const Row& row : rows) {
        row.Do();
        EXPECT_EQ(shooting->IsShootingEnabled(), row.On) << row.What;
        // Puts the last shot far in the past. The wait between shots is then over, and a single
        // step shows whether shooting is enabled and nothing else.
        heroGun->LastTimeShoot = -10.0f;
        EXPECT_EQ(Run(1) > 0, row.On) << row.What;
    }
    // The squad's guns follow the hero's, and stop turning when the battle ends.
    Good(cat).OnGateBulletTriggered(); // back in its gate after the restart: freed again
    Dispatch(LevelEvents::Started);
    EXPECT_EQ(shooting->Guns(), (std::vector<GunView*>{heroGun, GunOf(cat)}));
    EXPECT_TRUE(GunOf(cat)->IsSnapped());
    Dispatch(BattleEvents::Failed);
    EXPECT_FALSE(GunOf(cat)->IsSnapped());
    // An evolution's new guns replace the old ones in the list.
    Dispatch(MonsterEvents::Upgrade);
    EXPECT_EQ(shooting->Guns(), (std::vector<GunView*>{heroGun, GunOf(cat)}));
    // The line above would also hold if the cat had kept its gun; this one shows that the active
    // gun belongs to the medium evolution.
    EXPECT_EQ(GunOf(cat), ViewOf(cat).GetEvolution(MonsterSize::Medium)->_gunViewsList.front().Get());
}

TEST_F(Shooting, EachGunFiresAtItsOwnRateAlongTheRoad) {
    Dispatch(LevelEvents::Started);
    heroGun->LastTimeShoot = -10.0f;
    // A past last shot: it fires on the first step.
    ASSERT_EQ(Run(1), 1);
    std::vector<Bullet*> flying;
    // The pool's bullets are children of this object whether or not they fly, so the ones at rest
    // are left out.
    for (const auto& child : bullets->GetGameObject().Children())
        if (auto* b = child->GetComponent<Bullet>(); b && b->IsInFlight()) flying.push_back(b);
    ASSERT_EQ(flying.size(), 1u);
    const Bullet& shot = *flying[0];
    EXPECT_FLOAT_EQ(shot.Damage(), 14.0f);
    EXPECT_FLOAT_EQ(shot.DistanceToTravel(), shoot->range);
    EXPECT_FLOAT_EQ(shot.CurrentSpeed(), 25.0f);
    EXPECT_NEAR(Engine::VectorMath::Distance(shot.StartPosition(), Engine::Vector3(0.2f, 1.0f, 5.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(Engine::VectorMath::Distance(shot.Direction(), Engine::Vector3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(shot.GetGameObject().Layer(), 8); // "GoodMonsters"

    // Rate 4: at most every 0.25 s; over 3 s at 60 frames a second, once every 16 frames.
    float last = heroGun->LastTimeShoot;
    // 15 frames last 0.25 s, and the wait must be longer than that, so the 16th frame fires. 180 /
    // 16 is 11 in whole numbers: the rest of 4 frames is too short for another shot.
    int shots = 0;
    for (int i = 0; i < 180; ++i) {
        if (Run(1) == 0) continue;
        ++shots;
        EXPECT_GT(heroGun->LastTimeShoot - last, 0.25f);
        last = heroGun->LastTimeShoot;
    }
    EXPECT_EQ(shots, 180 / 16);
    // An inactive gun (its monster died) and a rate of 0 never fire.
    heroGun->LastTimeShoot = -10.0f;
    heroGun->IsGunActive = false;
    // Half a second, twice the wait at rate 4, and the last shot is long past: only the inactive
    // flag holds the gun back.
    EXPECT_EQ(Run(30), 0);
    heroGun->IsGunActive = true;
    heroGun->ShootRate = 0.0f;
    EXPECT_EQ(Run(30), 0);
    // At the very origin the hero's own forward stands in for the road's.
    heroGun->ShootRate = 4.0f;
    // A yaw of 90 turns forward to +x, which sets this shot apart from those along the road.
    hero->GetTransform().SetPositionAndRotation(Engine::Vector3(0.0f), Engine::Rotation::Euler(0, 90, 0));
    ASSERT_EQ(Run(1), 1);
    for (const auto& child : bullets->GetGameObject().Children()) {
        auto* b = child->GetComponent<Bullet>();
        // Earlier bullets started at z 5.5 and may still fly; the new one starts close to the
        // origin.
        if (b && b->IsInFlight() && b->StartPosition().z < 1.0f) {
            EXPECT_NEAR(b->Direction().x, 1.0f, 1e-4f);
        }
    }
}

TEST_F(Shooting, AFullSquadRunningAndShootingAllocatesNothingOnceThePoolsAreWarm) {
    if (!Engine::IdTableDetail::KeepsSpares) GTEST_SKIP() << "sanitizer builds give physics records straight back";
    for (MonsterType type : {MonsterType::Bat, MonsterType::Cat, MonsterType::Dog}) Join(type, MonsterSize::Large, 12.0f);
    Dispatch(LevelEvents::Started);
    // The hero's gun and one for each of the three monsters.
    ASSERT_EQ(shooting->Guns().size(), 4u);
    for (GunView* gun : shooting->Guns()) {
        gun->ShootRate = 5.0f;
        gun->ShootDamage = 10.0f;
    }
    // Warm: the bullets fly their range and come back to the pool, the squad is in formation.
    Run(240, 0.15f);
    // More bullets than guns shows that the warm-up really filled the pool, not just one shot
    // each.
    ASSERT_GT(bullets->Pool().CountAll(), 4);
    QuietStandInTrails();
    Frames(1);
    // Opened only after the warm-up, so allocations that fill the pools are not counted.
    Support::AllocationScope scope;
    const int shots = Run(300, 0.15f);
    EXPECT_EQ(scope.Allocations(), 0u);
    // Rate 5 for 5 s allows at most 25 shots a gun. Asking for more than 20 leaves room for waits
    // rounded up to whole frames, and rules out a pass without allocations because the guns were
    // silent.
    EXPECT_GT(shots, 4 * 20);
}
