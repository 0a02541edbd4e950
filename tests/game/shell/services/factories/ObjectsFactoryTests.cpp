/*
 * Checks a factory that copies registered templates, files the copies under named layer objects
 * and recycles them through an idle stack. Each test makes an inactive template, registers it
 * under its component type and instantiates by type alone. Where a shared list is passed at
 * registration, the factory keeps the live instances in it, and the tests watch that list together
 * with the idle count. In these tests Clear is the route by which instances get back to the idle
 * stack.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/shell/services/factories/ObjectsFactory.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// Empty components that serve as distinct types: Instantiate is told nothing but the type, so one
// type stands for one factory.
class GemView : public Engine::Behaviour<GemView> {};
class EnergyView : public Engine::Behaviour<EnergyView> {};
class UpgraderView : public Engine::Behaviour<UpgraderView> {};

// A template as the content code makes them: an inactive object that waits to be copied.
template <class T>
T& MakeTemplate(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetActive(false);
    return *object->AddComponent<T>();
}

} // namespace

class ObjectsFactoryTest : public ::testing::Test {
protected:
    // Members are built in this order: the runtime exists before Level is created, and Level
    // before the factory takes its transform.
    Engine::Runtime runtime;
    Engine::GameObject* level = Engine::GameObject::Create("Level");
    ObjectsFactory factory{level->GetTransform()};
};

TEST_F(ObjectsFactoryTest, NewInstancesCarryTheTemplateNameUnderTheirLayer) {
    auto gems = std::make_shared<std::vector<GemView*>>();
    factory.RegisterFactory(MakeTemplate<GemView>("Gem"), ObjectsFactory::Layer::Gems, gems);
    GemView* gem = factory.Instantiate<GemView>();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->GetGameObject().Name(), "Gem");
    EXPECT_TRUE(gem->GetGameObject().ActiveInHierarchy());
    Engine::Transform* layer = gem->GetTransform().Parent();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetGameObject().Name(), "Gems");
    EXPECT_EQ(layer->Parent(), &level->GetTransform());
    EXPECT_EQ(*gems, (std::vector<GemView*>{gem}));
}

TEST_F(ObjectsFactoryTest, ClearReturnsEverythingAndReuseIsLastInFirstOut) {
    auto gems = std::make_shared<std::vector<GemView*>>();
    auto& gemFactory = factory.RegisterFactory(MakeTemplate<GemView>("Gem"), ObjectsFactory::Layer::Gems, gems);
    GemView* first = factory.Instantiate<GemView>();
    GemView* second = factory.Instantiate<GemView>();
    // Moves, turns and scales the second instance so that its reuse below has something to reset.
    second->GetTransform().SetLocalPosition({3.0f, 1.0f, 40.0f});
    second->GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    second->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});

    factory.Clear();
    EXPECT_TRUE(gems->empty());
    EXPECT_EQ(gemFactory.IdleCount(), 2u);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    EXPECT_EQ(second->GetTransform().Parent()->GetGameObject().Name(), "Gems"); // left under its layer

    // The second instance was made last and comes back first, then the first one. A third request
    // finds no idle instance and copies the template again, which brings the list to 3.
    GemView* again = factory.Instantiate<GemView>();
    EXPECT_EQ(again, second);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(again->GetTransform().LocalPosition(), Engine::Vector3(0.0f));
    EXPECT_EQ(again->GetTransform().LocalRotation(), Engine::IdentityRotation());
    EXPECT_EQ(again->GetTransform().LocalScale(), Engine::Vector3(1.0f));
    EXPECT_EQ(factory.Instantiate<GemView>(), first);
    EXPECT_NE(factory.Instantiate<GemView>(), first); // the idle stack is empty: a new copy
    EXPECT_EQ(gems->size(), 3u);

    // A second clear returns each once; nothing is pooled twice.
    Engine::LogCapture log;
    // The first call returns the three live instances and the next one finds none. A double return
    // would raise the idle count above 3.
    factory.Clear();
    factory.Clear();
    EXPECT_EQ(gemFactory.IdleCount(), 3u);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
}

TEST_F(ObjectsFactoryTest, TypesShareLayersAndLayersAreMadeOnce) {
    factory.RegisterFactory(MakeTemplate<EnergyView>("Energy"), ObjectsFactory::Layer::Orbs);
    factory.RegisterFactory(MakeTemplate<UpgraderView>("Upgrader"), ObjectsFactory::Layer::Orbs);
    factory.RegisterFactory(MakeTemplate<GemView>("Gem"), ObjectsFactory::Layer::Gems);
    EnergyView* energy = factory.Instantiate<EnergyView>();
    UpgraderView* upgrader = factory.Instantiate<UpgraderView>();
    EXPECT_EQ(energy->GetTransform().Parent(), upgrader->GetTransform().Parent());
    // Three registrations give two layers, in the order of their first use. No gem is instantiated
    // here, so the Gems layer must come from registration itself.
    ASSERT_EQ(level->GetTransform().ChildCount(), 2);
    EXPECT_EQ(level->GetTransform().GetChild(0)->GetGameObject().Name(), "Orbs");
    EXPECT_EQ(level->GetTransform().GetChild(1)->GetGameObject().Name(), "Gems");
    EXPECT_EQ(&factory.GetLayer(ObjectsFactory::Layer::Orbs), &energy->GetTransform().Parent()->GetGameObject());
}

TEST_F(ObjectsFactoryTest, FactoriesOnAnyParentAndSetUpErrors) {
    Engine::GameObject* placeholder = Engine::GameObject::Create("LetterPlaceholder");
    // This overload takes a parent directly instead of a layer; the placeholder does not even
    // stand under Level.
    factory.RegisterFactory(MakeTemplate<GemView>("Letter"), placeholder->GetTransform());
    EXPECT_EQ(factory.Instantiate<GemView>()->GetTransform().Parent(), &placeholder->GetTransform());
    // The type is the key: a second GemView template is refused although its name and parent
    // differ from the first.
    EXPECT_THROW(factory.RegisterFactory(MakeTemplate<GemView>("Gem"), ObjectsFactory::Layer::Gems), std::logic_error);
    EXPECT_FALSE(factory.HasFactory<EnergyView>());
    EXPECT_THROW(factory.Instantiate<EnergyView>(), std::logic_error);
}

TEST_F(ObjectsFactoryTest, DestroyedInstancesAreForgottenByClear) {
    auto gems = std::make_shared<std::vector<GemView*>>();
    auto& gemFactory = factory.RegisterFactory(MakeTemplate<GemView>("Gem"), ObjectsFactory::Layer::Gems, gems);
    GemView* kept = factory.Instantiate<GemView>();
    GemView* lost = factory.Instantiate<GemView>();
    // Destroys the object without telling the factory. Clear must drop it rather than pool it, so
    // the idle count is 1, not 2, and the next request gives the surviving gem.
    Engine::Object::DestroyImmediate(&lost->GetGameObject());
    runtime.RunFrame();
    factory.Clear();
    EXPECT_EQ(gemFactory.IdleCount(), 1u);
    EXPECT_EQ(factory.Instantiate<GemView>(), kept);
}
