/*
 * Tests shortcuts that act on the scene object behind a component, such as showing, hiding,
 * destroying and clearing, and the null tests for object references. Deferred destruction needs a
 * frame before it can be observed, so that test advances one, while clearing is checked right
 * after the call.
 */
#include "SceneTestFixture.h"

#include "framework/extensions/scene/ComponentExtensions.h"
#include "framework/extensions/scene/EngineObjectExtensions.h"

using Corvane::Extensions::ComponentExtensions;
using Corvane::Extensions::EngineObjectExtensions;
using namespace SceneTesting;

namespace {

class ComponentExtensionsTest : public SceneTest {};

TEST_F(ComponentExtensionsTest, ActiveFlagsActOnTheSceneObject) {
    Engine::GameObject* child = Engine::GameObject::Create("child", &object->GetTransform());
    Host* childHost = child->AddComponent<Host>();
    ComponentExtensions::Hide(*host);
    EXPECT_FALSE(object->ActiveSelf());
    // Hiding the parent leaves the child's own flag set and only makes it inactive in the
    // hierarchy, so showing the parent brings the child back without touching it.
    EXPECT_TRUE(ComponentExtensions::IsActiveSelf(*childHost));
    EXPECT_FALSE(ComponentExtensions::IsActiveInHierarchy(*childHost));
    ComponentExtensions::Show(*host);
    EXPECT_TRUE(ComponentExtensions::IsActiveInHierarchy(*childHost));
    ComponentExtensions::SetActive(*childHost, false);
    EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(ComponentExtensionsTest, SafeDestroyRemovesTheWholeObjectOnce) {
    Engine::Handle<Engine::GameObject> hostObject(object);
    Engine::Handle<Engine::Component> component(host);
    ComponentExtensions::SafeDestroy(component);
    Frame(0.1);
    EXPECT_FALSE(hostObject.IsAlive());
    // The handle now refers to a destroyed component; this call and the null one must do nothing.
    ComponentExtensions::SafeDestroy(component);
    ComponentExtensions::SafeDestroy(nullptr);
}

TEST_F(ComponentExtensionsTest, ClearEmptiesTheSceneObjectFromTheLastChild) {
    Engine::GameObject* parent = ParentWithThreeChildren();
    ComponentExtensions::Clear(parent->GetTransform());
    // No frame has passed, so the children were destroyed within the call, in reverse order.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(ComponentExtensionsTest, NullTestsLookAtTheReferenceAlone) {
    Engine::Handle<Host> reference(host);
    // Destroying the object takes its host component along, leaving the handle set but its target
    // dead.
    Engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(EngineObjectExtensions::IsNotNull(reference)); // destroyed, still referenced
    EXPECT_FALSE(EngineObjectExtensions::IsNull(reference));
    EXPECT_TRUE(EngineObjectExtensions::IsNull(Engine::Handle<Host>()));
    EXPECT_TRUE(EngineObjectExtensions::IsNull(nullptr));
    const Engine::Object* raw = host; // compared, never read
    EXPECT_TRUE(EngineObjectExtensions::IsNotNull(raw));
}

} // namespace
