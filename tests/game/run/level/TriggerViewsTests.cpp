// The arenas' and the road blocks' triggers in a running physics scene: a runner object moves
// along z before each fixed step, as the hero does.
#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/RoadSegmentViews.h"

#include <gtest/gtest.h>

#include <string>

using namespace Game;

namespace {

class TriggerViewsTest : public ::testing::Test {
protected:
    Engine::GameObject* Runner(const std::string& tag, float z) {
        Engine::GameObject* runner = Engine::GameObject::Create(tag + " runner");
        runner->SetTag(tag);
        runner->GetTransform().SetPosition({0, 0.5f, z});
        runner->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
        runner->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
        return runner;
    }
    // Runs from its position to `toZ` in 0.25-unit steps, one frame each.
    void RunTo(Engine::GameObject& runner, float toZ) {
        Engine::Vector3 position = runner.GetTransform().Position();
        while (position.z < toZ) {
            position.z += 0.25f;
            runner.GetTransform().SetPosition(position);
            runtime.RunFrame();
        }
    }
    template <class View>
    View* Place(const std::string& name, Engine::Transform* parent, float z, float length) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->GetTransform().SetLocalPosition({0, 0, z});
        auto* trigger = object->AddComponent<Engine::BoxCollider>();
        trigger->SetTrigger(true);
        trigger->SetSize({8, 4, length});
        return object->AddComponent<View>();
    }

    Engine::Runtime runtime;
};

} // namespace

TEST_F(TriggerViewsTest, ArenasHearOnlyTheHero) {
    auto* main = Place<MainArenaView>("Main", nullptr, 10, 4);
    auto* middle = Place<MiddleArenaView>("Middle", nullptr, 20, 4);
    int mainHeard = 0, middleHeard = 0;
    main->Triggered.AddListener([&] { ++mainHeard; });
    middle->Triggered.AddListener([&] { ++middleHeard; });

    for (const char* tag : {"Monster", "Bullet", "Untagged"}) RunTo(*Runner(tag, 0), 25);
    EXPECT_EQ(mainHeard, 0);
    EXPECT_EQ(middleHeard, 0);

    RunTo(*Runner("Hero", 0), 25);
    EXPECT_EQ(mainHeard, 1);
    EXPECT_EQ(middleHeard, 1);
}

TEST_F(TriggerViewsTest, RoadBlocksLeapfrogWhenTheHeroLeavesThem) {
    Engine::GameObject* strip = Engine::GameObject::Create("Finisher");
    strip->GetTransform().SetPosition({3, 0, 100});
    auto* first = Place<InfiniteRoadSegmentView>("Block 1", &strip->GetTransform(), 4, 4);
    auto* second = Place<InfiniteRoadSegmentView>("Block 2", &strip->GetTransform(), 8, 4);

    // A squad monster running through moves nothing.
    Engine::GameObject* monster = Runner("Monster", 100);
    monster->GetTransform().SetPosition({3, 0.5f, 100});
    RunTo(*monster, 115);
    EXPECT_EQ(first->GetTransform().LocalPosition().z, 4.0f);
    EXPECT_EQ(second->GetTransform().LocalPosition().z, 8.0f);

    Engine::GameObject* hero = Runner("Hero", 100);
    hero->GetTransform().SetPosition({3, 0.5f, 100});
    RunTo(*hero, 115);
    // Each block the hero left went 60 ahead, along the strip's own forward axis.
    EXPECT_EQ(first->GetTransform().LocalPosition().z, 64.0f);
    EXPECT_EQ(second->GetTransform().LocalPosition().z, 68.0f);
    EXPECT_EQ(first->GetTransform().LocalPosition().x, 0.0f);

    // Running on through the moved first block sends it another 60.
    RunTo(*hero, 170);
    EXPECT_EQ(first->GetTransform().LocalPosition().z, 124.0f);
}
