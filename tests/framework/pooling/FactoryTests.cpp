/*
 * Drives a Factory over a Gem component inside a live scene and checks where its instances sit,
 * whether they are active and which object comes back. The fixture builds one template Gem and two
 * transforms that serve as parents, and each test makes its own factory over that template. Create
 * hands out a pooled instance if there is one and copies the template otherwise; Dispose
 * deactivates the instance, pools it and, by default, parks it under a root object named "Gem
 * Pool". Reuse is told from copying by comparing pointers or by counting the Gems in the scene.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/pooling/Factory.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace FactoryTesting {

class Gem : public Engine::Behaviour<Gem> {
public:
    int Value = 0;
};

class FactoryTest : public ::testing::Test {
protected:
    // The members below are constructed before this runs, so the runtime already exists when the
    // first objects are created.
    void SetUp() override {
        Engine::GameObject* object = Engine::GameObject::Create("GemTemplate");
        gem = object->AddComponent<Gem>();
        // A value other than the default 0, so a copy holding 5 proves that the template's fields
        // were carried over.
        gem->Value = 5;
        placeholder = &Engine::GameObject::Create("Level")->GetTransform();
        other = &Engine::GameObject::Create("Other")->GetTransform();
    }
    // Every Gem in the scene, the template included.
    static size_t GemCount() { return Engine::GameObject::FindObjectsOfType<Gem>(true).size(); }
    // Looks at root objects alone and returns the first match, or null. A container nested under
    // another object would not be found.
    static Engine::GameObject* RootNamed(const std::string& name) {
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (root->Name() == name) return root;
        }
        return nullptr;
    }

    // Declared first, so it is destroyed last, after the log capture. The raw pointers below own
    // nothing.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Gem* gem = nullptr;
    Engine::Transform* placeholder = nullptr;
    Engine::Transform* other = nullptr;
};

} // namespace FactoryTesting

using namespace FactoryTesting;
using Corvane::Essence::Factory;

TEST_F(FactoryTest, CreatesNamedCopiesUnderThePlaceholder) {
    Factory<Gem> named(*gem, placeholder, "Gem");
    Gem* copy = named.Create();
    ASSERT_NE(copy, gem);
    EXPECT_EQ(copy->GetGameObject().Name(), "Gem");
    EXPECT_EQ(copy->Value, 5);
    EXPECT_EQ(copy->GetTransform().Parent(), placeholder);
    EXPECT_TRUE(copy->GetGameObject().ActiveSelf());

    // With neither a parent nor a name given, the copy becomes a root object.
    Factory<Gem> plain(*gem);
    Gem* root = plain.Create();
    EXPECT_EQ(root->GetGameObject().Name(), "GemTemplate"); // the template's name, not the engine's copy name
    EXPECT_EQ(root->GetTransform().Parent(), nullptr);
}

TEST_F(FactoryTest, DisposedInstanceComesBackWithAResetLocalPlacement) {
    Factory<Gem> factory(*gem, placeholder);
    Gem* copy = factory.Create();
    Engine::Transform& transform = copy->GetTransform();
    transform.SetLocalPosition({1, 2, 3});
    transform.SetLocalEulerAngles({0, 90, 0});
    transform.SetLocalScale(Engine::Vector3(2.0f));
    // The parent stands away from the origin so that the last check can tell a reset local
    // position from a reset world position: local 0 under a parent at x 10 gives world x 10.
    other->SetPosition({10, 0, 0});

    factory.Dispose(copy);
    EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
    Engine::GameObject* container = RootNamed("Gem Pool");
    ASSERT_NE(container, nullptr);
    // The container itself is inactive, so whatever is parked under it is inactive in the
    // hierarchy too.
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_EQ(transform.Parent(), &container->GetTransform());

    Gem* again = factory.Create(other);
    EXPECT_EQ(again, copy);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(transform.Parent(), other);
    // Before Dispose the values were (1, 2, 3), a 90 degree turn and scale 2. Reuse must bring
    // back zero, the identity rotation (w comes first) and scale one.
    EXPECT_EQ(transform.LocalPosition(), Engine::Vector3(0.0f));
    EXPECT_EQ(transform.LocalRotation(), Engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(transform.LocalScale(), Engine::Vector3(1.0f));
    EXPECT_EQ(transform.Position(), Engine::Vector3(10, 0, 0)); // its local placement under the new parent
}

TEST_F(FactoryTest, AutoActivateOffLeavesReusedInstancesInactive) {
    Factory<Gem> factory(*gem, placeholder);
    factory.AutoActivate = false;
    Gem* fresh = factory.Create();
    EXPECT_TRUE(fresh->GetGameObject().ActiveSelf()); // a new copy is active as the template
    factory.Dispose(fresh);
    // The flag matters on reuse: Dispose switched the object off, and with AutoActivate off the
    // caller has to switch it on.
    Gem* reused = factory.Create();
    EXPECT_EQ(reused, fresh);
    EXPECT_FALSE(reused->GetGameObject().ActiveSelf());
}

TEST_F(FactoryTest, WithoutPoolContainerInstancesStayWhereTheyAre) {
    Factory<Gem> factory(*gem, placeholder);
    factory.UsePoolContainer = false;
    Gem* copy = factory.Create(other);
    factory.Dispose(copy);
    EXPECT_EQ(copy->GetTransform().Parent(), other);
    EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
    // One instance is already pooled, yet two more are made: the disposed copy stayed under other,
    // so both children counted under the placeholder are new. Fill here adds the given number
    // rather than topping up to it.
    factory.Fill(2);
    EXPECT_EQ(RootNamed("Gem Pool"), nullptr);
    EXPECT_EQ(placeholder->ChildCount(), 2);
}

TEST_F(FactoryTest, FilledInstancesAreReusedBeforeNewOnesAreMade) {
    Factory<Gem> factory(*gem, placeholder);
    factory.Fill(3);
    // Three filled instances plus the template.
    EXPECT_EQ(GemCount(), 4u);
    EXPECT_EQ(factory.PooledCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        Gem* copy = factory.Create();
        // Checks the whole parent chain, so it would also fail if the instance were still under
        // the inactive container.
        EXPECT_TRUE(copy->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(copy->GetTransform().Parent(), placeholder);
    }
    EXPECT_EQ(GemCount(), 4u);
    // The three pooled instances are in use by now, so this call has to copy the template.
    factory.Create();
    EXPECT_EQ(GemCount(), 5u);
}

TEST_F(FactoryTest, DisposingCollectionsEmptiesThem) {
    Factory<Gem> factory(*gem, placeholder);
    std::array<Gem*, 2> array{factory.Create(), factory.Create()};
    std::vector<Gem*> list{factory.Create(), factory.Create()};
    // Saved before Dispose empties the vector. It is the fourth instance created and the last one
    // disposed.
    Gem* last = list.back();
    factory.Dispose(array);
    factory.Dispose(list);
    // A fixed-size array cannot shrink, so its entries are set to null, while the vector is
    // cleared.
    EXPECT_EQ(array[0], nullptr);
    EXPECT_EQ(array[1], nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(factory.PooledCount(), 4u);
    EXPECT_EQ(factory.Create(), last); // last in, first out
}

TEST_F(FactoryTest, DisposingTwicePoolsOnce) {
    Factory<Gem> factory(*gem, placeholder, "Gem");
    Gem* copy = factory.Create();
    factory.Dispose(copy);
    factory.Dispose(copy);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Trying to dispose \"Gem\" instance twice."));
    EXPECT_EQ(factory.PooledCount(), 1u);
    EXPECT_EQ(factory.Create(), copy);
    // If the second Dispose had pooled the instance again, this call would hand the same object to
    // two users.
    EXPECT_NE(factory.Create(), copy);
}

TEST_F(FactoryTest, DestroyedPooledInstancesAndContainerAreReplaced) {
    Factory<Gem> factory(*gem, placeholder);
    Gem* copy = factory.Create();
    factory.Dispose(copy);
    // The factory is not told of this. It has to notice by itself that both its pooled copy and
    // its container are gone.
    Engine::Object::DestroyImmediate(RootNamed("Gem Pool")); // with the pooled copy under it
    runtime.RunFrame();
    Gem* fresh = factory.Create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsDestroyed());
    // Disposing needs a container again, so a new one must appear under the same name.
    factory.Dispose(fresh);
    EXPECT_NE(RootNamed("Gem Pool"), nullptr);
}
