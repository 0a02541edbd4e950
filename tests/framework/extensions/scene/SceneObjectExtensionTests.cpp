/*
 * Exercises the helpers that toggle, create, look up and destroy game objects. The destruction
 * tests put a probe on each child that writes its name into the fixture's list, so both the order
 * and the moment of destruction can be read from it. Immediate destruction shows there at once,
 * while deferred destruction shows after a frame has run.
 */
#include "SceneTestFixture.h"

#include "framework/extensions/scene/SceneObjectExtension.h"

#include "engine/scene/Transform.h"

using Corvane::Extensions::SceneObjectExtension;
using namespace SceneTesting;

namespace {

class SceneObjectExtensionTest : public SceneTest {};

TEST_F(SceneObjectExtensionTest, ShowAndHideSwitchTheActiveFlag) {
    SceneObjectExtension::Hide(*object);
    EXPECT_FALSE(object->ActiveSelf());
    SceneObjectExtension::Show(*object);
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(SceneObjectExtensionTest, CreatedChildrenKeepTheirLocalPlacement) {
    object->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Engine::GameObject* child = SceneObjectExtension::CreateChild(*object, "slot");
    EXPECT_EQ(child->Name(), "slot");
    EXPECT_EQ(child->Parent(), object);
    EXPECT_EQ(child->GetTransform().LocalPosition(), Engine::Vector3(0.0f));
    // The child has a local offset of zero, so its world position equals the parent's (5, 0, 0).
    EXPECT_EQ(child->GetTransform().Position(), Engine::Vector3(5.0f, 0.0f, 0.0f));
}

TEST_F(SceneObjectExtensionTest, ChildrenAreFoundByNameOrPath) {
    Engine::GameObject* body = SceneObjectExtension::CreateChild(*object, "Body");
    Engine::GameObject* hand = SceneObjectExtension::CreateChild(*body, "Hand");
    hand->AddComponent<Host>();
    EXPECT_EQ(SceneObjectExtension::GetChild(*object, "Body"), body);
    EXPECT_EQ(SceneObjectExtension::GetChild(*object, "Body/Hand"), hand);
    EXPECT_EQ(SceneObjectExtension::GetChild(*object, "Hand"), nullptr); // not a direct child
    EXPECT_EQ(SceneObjectExtension::GetChildComponent<Host>(*object, "Body/Hand"), hand->GetComponent<Host>());
    EXPECT_EQ(SceneObjectExtension::GetChildComponent<Host>(*object, "Body"), nullptr);
    // A path that leads nowhere gives null, just as an existing object without the component does,
    // so the result alone can't tell the two apart.
    EXPECT_EQ(SceneObjectExtension::GetChildComponent<Host>(*object, "Missing"), nullptr);
}

TEST_F(SceneObjectExtensionTest, ClearDestroysEveryChildAtOnceFromTheLast) {
    Engine::GameObject* parent = ParentWithThreeChildren();
    SceneObjectExtension::Clear(*parent);
    // Children are destroyed from the last to the first, hence the reversed names.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
}

TEST_F(SceneObjectExtensionTest, SafeDestroysSkipObjectsThatAreGone) {
    Engine::GameObject* parent = ParentWithThreeChildren();
    Engine::Handle<Engine::GameObject> a(SceneObjectExtension::GetChild(*parent, "a"));
    Engine::Handle<Engine::GameObject> b(SceneObjectExtension::GetChild(*parent, "b"));
    SceneObjectExtension::SafeDestroyImmediate(a);
    EXPECT_FALSE(a.IsAlive());
    // The handle is already dead here, so this call and the two after it must do nothing; the list
    // checked at the end holds "a" once.
    SceneObjectExtension::SafeDestroyImmediate(a);
    SceneObjectExtension::SafeDestroy(a);
    SceneObjectExtension::SafeDestroy(nullptr);

    SceneObjectExtension::SafeDestroy(b);
    EXPECT_TRUE(b.IsAlive()); // at the end of the frame
    Frame(0.1);
    EXPECT_FALSE(b.IsAlive());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b"}));
}

} // namespace
