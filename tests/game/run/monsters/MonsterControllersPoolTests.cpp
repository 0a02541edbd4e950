/*
 * The pool hands out controllers by monster type, takes them all back on Clear and builds a new
 * one only when no free one fits. The fixture loads monster designs, initializes a context that
 * can create the stub controller, and attaches the pool under its root. The tests then follow
 * three things together: the controllers in use, the free ones, and the monsters spawned under the
 * good layer.
 */
#include "framework/context/ContextBase.h"
#include "game/run/monsters/MonsterControllersPool.h"
#include "tests/game/run/monsters/StandInMonsters.h"

#include <stdexcept>

using namespace Game;

namespace PoolTest {

// What the pool needs of a monster controller: its monster as the first argument, its type.
class StubMonsterController : public Corvane::Essence::Controller {
public:
    // Data is declared before Type and so is initialized first. Type has to read the member,
    // because the parameter is already empty after the move. The pointer must not be null.
    explicit StubMonsterController(std::shared_ptr<MonsterData> data) : Data(std::move(data)), Type(Data->Type) {}
    std::shared_ptr<MonsterData> Data;
    MonsterType Type;
};
REFLECT_TYPE(StubMonsterController, Corvane::Essence::Controller);

class PoolContext : public Engine::Behaviour<PoolContext, Corvane::Essence::ContextBase> {
public:
    // Automatic initialization is off, so the fixture decides when the bindings are installed.
    PoolContext() { _isAutoInitialize = false; }
    PoolContext(const PoolContext&) = delete;
    Corvane::Essence::Controller& Root() { return RootController(); }

protected:
    // The binding must give a new instance for each request, since two bats in use at once need
    // separate controllers.
    void InstallBindings() override { Bind<StubMonsterController>().AsMultiply(); }
};
REFLECT_TYPE(PoolContext, Corvane::Essence::ContextBase);

} // namespace PoolTest


namespace {

using PoolTest::StubMonsterController;
using Pool = MonsterControllersPool<StubMonsterController>;

class MonsterControllersPoolTest : public StandIn::StandInFixture {
protected:
    void SetUp() override {
        StandIn::StandInFixture::SetUp();
        Register();
        // These are the two types the tests draw successfully, and their designs must be loaded
        // before the first request.
        for (MonsterType type : {MonsterType::Bat, MonsterType::Cat}) LoadDesign(type);
        context = Engine::GameObject::Create("Context")->AddComponent<PoolTest::PoolContext>();
        // The bindings have to exist before the pool joins the tree and asks for controllers.
        context->Initialize();
        pool = std::make_shared<Pool>(*factory, MonsterCategory::Good);
        context->Root().AddController(pool);
    }
    // Counts monsters of free controllers too, as they stay under the layer. An unchanged count
    // therefore proves reuse.
    size_t SpawnedMonsters() const { return factory->GoodLayer()->GetGameObject().Children().size(); }

    PoolTest::PoolContext* context = nullptr;
    std::shared_ptr<Pool> pool;
};

} // namespace

TEST_F(MonsterControllersPoolTest, ControllersAreReusedAcrossLevels) {
    // Level 1: two bats and a cat, each a new controller with a new monster.
    auto bat1 = pool->GetController(MonsterType::Bat);
    auto cat = pool->GetController(MonsterType::Cat);
    auto bat2 = pool->GetController(MonsterType::Bat);
    EXPECT_NE(bat1, bat2);
    EXPECT_EQ(bat1->Data->Type, MonsterType::Bat);
    EXPECT_EQ(bat1->Parent(), pool.get());
    EXPECT_EQ(SpawnedMonsters(), 3u);
    EXPECT_EQ(pool->InUse().size(), 3u);

    pool->Clear();
    EXPECT_TRUE(pool->InUse().empty());
    // From the last in use to the first.
    EXPECT_EQ(pool->Free(), (std::list<std::shared_ptr<StubMonsterController>>{bat2, cat, bat1}));
    for (const auto& controller : pool->Free()) EXPECT_FALSE(controller->IsActive());

    // Level 2: the first free controller of the type comes back, active; nothing new is built.
    auto again = pool->GetController(MonsterType::Bat);
    // The free list is bat2, cat, bat1, so the first bat found is bat2. The next request passes
    // over the cat and takes bat1.
    EXPECT_EQ(again, bat2);
    EXPECT_TRUE(again->IsActive());
    EXPECT_EQ(pool->GetController(MonsterType::Bat), bat1);
    EXPECT_EQ(pool->GetController(MonsterType::Cat), cat);
    EXPECT_EQ(SpawnedMonsters(), 3u);
    // A third bat is new.
    auto bat3 = pool->GetController(MonsterType::Bat);
    EXPECT_NE(bat3, bat1);
    EXPECT_NE(bat3, bat2);
    EXPECT_EQ(SpawnedMonsters(), 4u);
    EXPECT_EQ(pool->InUse().size(), 4u);
}

TEST_F(MonsterControllersPoolTest, UnknownAndRefusedTypesLeaveThePoolAsItWas) {
    pool->GetController(MonsterType::Bat);
    pool->Clear();
    for (MonsterType type : {MonsterType::Unknown, MonsterType::Shellgun}) {
        try {
            pool->GetController(type);
            FAIL() << "a controller for " << ToString(type);
        } catch (const std::logic_error& error) {
            // The message must name the requested type, so that a failed request can be traced to
            // its monster.
            EXPECT_NE(std::string(error.what()).find(ToString(type)), std::string::npos) << error.what();
        }
    }
    // A refused request must change nothing: the one free bat stays free and no half-built monster
    // is left in the layer.
    EXPECT_TRUE(pool->InUse().empty());
    EXPECT_EQ(pool->Free().size(), 1u);
    EXPECT_EQ(SpawnedMonsters(), 1u);
}
