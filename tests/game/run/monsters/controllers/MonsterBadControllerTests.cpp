#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/physics/IdTable.h"
#include "engine/random/Random.h"
#include "engine/routines/RoutineMemory.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/controllers/MonstersBadController.h"
#include "tests/game/run/monsters/controllers/SquadTestScene.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <cmath>

using namespace SquadTest;

namespace {

class Enemy : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Dispatch(MonsterEvents::SpawnBadMonster, BadMonsterData(MonsterType::Bat, MonsterSize::Medium));
        bat = Model().BadMonsters.back();
        // The enemy's gun shoots from its muzzle, a little ahead of the body.
        gun = ViewOf(bat).ActiveView()->_gunViewsList.front().Get();
        muzzle = Engine::GameObject::Create("Muzzle", &gun->GetTransform());
        muzzle->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.5f, 0.4f));
        gun->_projectileOrigin = Engine::Handle<Engine::Transform>(&muzzle->GetTransform());
        Dispatch(LevelEvents::Loaded);
        Frames(1);
    }
    MonsterBadController& Controller() { return Bad(bat); }
    // The bullets in flight, oldest first.
    std::vector<Bullet*> Flying() {
        std::vector<Bullet*> flying;
        for (const auto& child : bullets->GetGameObject().Children()) {
            if (auto* b = child->GetComponent<Bullet>(); b && b->IsInFlight()) flying.push_back(b);
        }
        return flying;
    }
    // Runs frames until the enemy's next volley is due, then its frame step.
    void UntilVolley() {
        while (Engine::Time::GameTime() < Controller().NextSpawnTime()) Frames(1);
        Controller().Update(Engine::Time::DeltaTime());
    }
    float Yaw(const Engine::Vector3& direction) { return std::atan2(direction.x, direction.z) * 180.0f / 3.14159265f; }

    MonsterDataPtr bat;
    GunView* gun = nullptr;
    Engine::GameObject* muzzle = nullptr;
};

} // namespace

TEST_F(Enemy, WaitsAtTheArenaFacingTheHeroThenRunsAndFiresVolleysFromASeededGenerator) {
    EXPECT_EQ(bat->State(), MonsterState::Battle);
    EXPECT_FALSE(Controller().IsRunning());
    // The arena faces +z: the enemy faces back toward the coming hero.
    EXPECT_NEAR(Engine::Rotation::ToEuler(ViewOf(bat).GetTransform().Rotation()).y, 180.0f, 1e-3f);
    Controller().Update(0.0f);
    EXPECT_TRUE(Flying().empty());

    for (const bool boss : {false, true}) {
        Model().LevelType = boss ? LevelType::Boss : LevelType::Regular;
        Engine::Random::InitState(11);
        const Engine::Random::State seeded = Engine::Random::GetState();
        const float rate = boss ? 1.0f : 2.0f;
        const float first = Engine::Random::Range(rate, rate + 1.0f);
        Engine::Random::SetState(seeded);
        const float start = Engine::Time::GameTime();
        Dispatch(BattleEvents::Started);
        EXPECT_EQ(bat->State(), MonsterState::Running);
        EXPECT_FLOAT_EQ(Controller().SpawnRate(), rate);
        EXPECT_FLOAT_EQ(Controller().DelayBetweenShots(), boss ? 0.33f : 0.75f);
        // The first volley comes between one and two periods after the start.
        EXPECT_FLOAT_EQ(Controller().NextSpawnTime(), start + first);
        Dispatch(LevelEvents::Restart);
    }
}

TEST_F(Enemy, EachVolleyKindHasItsBulletsAndTimings) {
    Dispatch(BattleEvents::Started);
    const float delay = Controller().DelayBetweenShots();
    // Draw the volley kinds this seed gives, then replay them.
    Engine::Random::InitState(3);
    const Engine::Random::State seeded = Engine::Random::GetState();
    std::vector<int> kinds;
    for (int i = 0; i < 12; ++i) kinds.push_back(Engine::Random::Range(0, 3));
    ASSERT_NE(std::find(kinds.begin(), kinds.end(), 0), kinds.end());
    ASSERT_NE(std::find(kinds.begin(), kinds.end(), 1), kinds.end());
    ASSERT_NE(std::find(kinds.begin(), kinds.end(), 2), kinds.end());
    for (const int kind : {0, 1, 2}) {
        // Replay the sequence up to this kind's first draw.
        Engine::Random::SetState(seeded);
        const auto at = std::find(kinds.begin(), kinds.end(), kind) - kinds.begin();
        for (int i = 0; i < at; ++i) Engine::Random::Range(0, 3);
        UntilVolley();
        const float volleyTime = Engine::Time::GameTime();
        const Engine::Vector3 origin = muzzle->GetTransform().Position();
        const float facing = Yaw(ViewOf(bat).ActiveView()->GetTransform().Forward());
        std::vector<Bullet*> shots = Flying();
        if (kind != 0) {
            // One now, the others `delay` apart, all from where the volley began; the spread's
            // first shot turns furthest left.
            ASSERT_EQ(shots.size(), 1u) << kind;
            EXPECT_NEAR(Engine::Mathf::DeltaAngle(facing, Yaw(shots[0]->Direction())), kind == 2 ? -30.0f : 0.0f, 1e-2f);
            Seconds(delay);
            EXPECT_EQ(Flying().size(), 2u) << kind;
            Seconds(delay);
            shots = Flying();
        }
        ASSERT_EQ(shots.size(), 3u) << kind;
        std::vector<float> turns;
        for (size_t i = 0; i < shots.size(); ++i) {
            const Bullet& b = *shots[i];
            EXPECT_FLOAT_EQ(b.Damage(), 0.1f);
            EXPECT_FLOAT_EQ(b.DistanceToTravel(), 15.0f);
            EXPECT_FLOAT_EQ(b.CurrentSpeed(), 4.0f);
            EXPECT_NEAR(Engine::VectorMath::Distance(b.StartPosition(), origin), 0.0f, 1e-4f);
            EXPECT_EQ(b.GetGameObject().Layer(), 9); // "BadMonsters"
            turns.push_back(Engine::Mathf::DeltaAngle(facing, Yaw(b.Direction())));
        }
        std::sort(turns.begin(), turns.end());
        for (size_t i = 0; i < turns.size(); ++i) {
            const float expected = kind == 1 ? 0.0f : -30.0f + 30.0f * static_cast<float>(i);
            EXPECT_NEAR(turns[i], expected, 1e-2f) << kind << " " << i;
        }
        // The next volley is one period after this one.
        EXPECT_NEAR(Controller().NextSpawnTime(), volleyTime + Controller().SpawnRate(), 1e-4f);
        for (Bullet* b : Flying()) b->Release();
    }
    // An evolution without a gun fires nothing.
    ViewOf(bat).ActiveView()->_gunViewsList.clear();
    UntilVolley();
    Seconds(2.0f);
    EXPECT_TRUE(Flying().empty());
    EXPECT_FLOAT_EQ(MonsterBadController::SpreadShotAngle(0, 3, 60.0f), -30.0f);
    EXPECT_FLOAT_EQ(MonsterBadController::SpreadShotAngle(2, 3, 60.0f), 30.0f);
}

TEST_F(Enemy, StrafesAtOneUnitASecondAndTurnsBackExactlyAtTheBandsEdge) {
    Dispatch(BattleEvents::Started);
    const float band = monsters->MaxMoveOffsetX;
    Engine::Transform& transform = ViewOf(bat).GetTransform();
    Controller().FixedUpdate(); // the first step chooses a direction
    const float next = Controller().NextDirectionChangeTime();
    EXPECT_GE(next - Engine::Time::GameTime(), 1.25f);
    EXPECT_LE(next - Engine::Time::GameTime(), 2.5f);
    const float step = Engine::Time::FixedDeltaTime();
    const float direction = Controller().MoveDirection().x;
    ASSERT_EQ(std::fabs(direction), 1.0f);
    float x = transform.LocalPosition().x;
    Controller().FixedUpdate();
    EXPECT_NEAR(transform.LocalPosition().x - x, direction * step, 1e-5f);
    // Half a step from the edge it is heading for: it stands exactly on the edge and turns back.
    Engine::Vector3 local = transform.LocalPosition();
    local.x = direction * (band - step / 2);
    transform.SetLocalPosition(local);
    Controller().FixedUpdate();
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, direction * band);
    EXPECT_FLOAT_EQ(Controller().MoveDirection().x, -direction);
    Controller().FixedUpdate();
    EXPECT_NEAR(transform.LocalPosition().x, direction * (band - step), 1e-5f);

    // A failed battle stops the team's root but not the living enemy; a dead one stands still.
    Dispatch(BattleEvents::Failed);
    x = transform.LocalPosition().x;
    Controller().FixedUpdate();
    EXPECT_NE(transform.LocalPosition().x, x);
    bat->Model()->State = MonsterState::DeadOnBattle;
    x = transform.LocalPosition().x;
    Controller().FixedUpdate();
    EXPECT_EQ(transform.LocalPosition().x, x);
    // A revival's new start leaves a dead enemy dead.
    Dispatch(BattleEvents::Started);
    EXPECT_EQ(bat->State(), MonsterState::DeadOnBattle);
}

TEST_F(Enemy, TheTeamRootStandsAtTheArenaStepsBackRunsTheRoadAndComesBackOnRestart) {
    const MonsterDataPtr cat = [&] {
        Dispatch(MonsterEvents::SpawnBadMonster, BadMonsterData(MonsterType::Cat, MonsterSize::Small));
        return Model().BadMonsters.back();
    }();
    Engine::GameObject* arenaObject = Engine::GameObject::Create("Arena");
    arenaObject->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, ArenaZ));
    auto* arena = arenaObject->AddComponent<MainArenaView>();
    auto team = std::make_shared<MonstersBadController>(context->Model, *badView, monsters, road, *arena);
    context->Root().AddController(team, 0);
    Dispatch(LevelEvents::Loaded);
    EXPECT_NEAR(badView->GetTransform().Position().z, ArenaZ, 1e-4f);
    const Engine::Vector3 slot = ViewOf(cat).GetTransform().Position();

    Dispatch(GameEvents::ArenaReached);
    Seconds(MonstersBadController::StepDuration);
    EXPECT_NEAR(badView->GetTransform().Position().z, ArenaZ + MonstersBadController::StepDistance, 1e-3f);
    Dispatch(BattleEvents::Started);
    EXPECT_NEAR(team->Distance(), ArenaZ + MonstersBadController::StepDistance, 1e-3f);
    for (int i = 0; i < 10; ++i) team->FixedUpdate();
    EXPECT_NEAR(badView->GetTransform().Position().z, ArenaZ + MonstersBadController::StepDistance + 10 * monsters->RunningSpeedZ,
                1e-3f);
    // The enemy dies where it is, strafed off its slot; a failure stops the root.
    HitWith(cat, 1000.0f, false);
    ASSERT_EQ(cat->State(), MonsterState::DeadOnBattle);
    Dispatch(BattleEvents::Failed);
    const float stopped = badView->GetTransform().Position().z;
    team->FixedUpdate();
    EXPECT_FLOAT_EQ(badView->GetTransform().Position().z, stopped);

    // Restart: the root at its first place, every enemy back at its fight slot facing the hero, alive.
    Dispatch(LevelEvents::Restart);
    EXPECT_NEAR(badView->GetTransform().Position().z, ArenaZ, 1e-4f);
    EXPECT_EQ(ViewOf(cat).GetTransform().Parent(), &badView->GetTransform());
    EXPECT_NEAR(Engine::VectorMath::Distance(ViewOf(cat).GetTransform().Position(), slot), 0.0f, 1e-3f);
    EXPECT_EQ(cat->State(), MonsterState::Battle);
    EXPECT_FLOAT_EQ(cat->Model()->Health(), monsters->GetHealthPoints(MonsterSize::Small));
    EXPECT_NEAR(Engine::Rotation::ToEuler(ViewOf(cat).GetTransform().Rotation()).y, 180.0f, 1e-3f);
}

TEST_F(Enemy, HitsAndVolleysInTheRunningBattleAllocateNothingOnceWarm) {
    if (!Engine::IdTableDetail::KeepsSpares) GTEST_SKIP() << "sanitizer builds give physics records straight back";
    if (!Engine::Detail::RoutineMemoryIsPooled()) GTEST_SKIP() << "sanitizer builds give routine memory straight back";
    // The volleys are drawn from the global generator: a seeded run is one sequence, so the
    // warm-up has met the largest number of bullets in flight the measured frames meet.
    Engine::Random::InitState(5);
    Dispatch(BattleEvents::Started);
    bat->Model()->TotalHealth = 10000.0f;
    bat->Model()->SetHealth(10000.0f);
    QuietStandInTrails();
    // Each frame the enemy's frame step; a squad bullet on it every fourth frame, so the hit clip
    // starts again and again.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            Controller().Update(Engine::Time::DeltaTime());
            Controller().FixedUpdate();
            if (i % 4 == 0) HitWith(bat, 1.0f, false);
        }
    };
    frames(1200); // long enough for the largest number of enemy bullets in flight at once
    // The headless mixer records every sound played (the hits' sounds): it keeps the records'
    // storage when cleared, and holds as many as the warm-up made.
    Engine::AudioSystem::Current().Null()->ClearRecords();
    Support::AllocationScope scope;
    const float before = bat->Model()->Health();
    frames(600);
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_FLOAT_EQ(before - bat->Model()->Health(), 150.0f);
    EXPECT_TRUE(Controller().IsHitAnimationRunning());
}
