/*
 * Checks the life of objects and their components: which hooks run and in what order, when
 * destruction takes effect, how hierarchy searches walk, and what a clone copies. Recorder
 * components write each hook they receive into one list that the fixture owns, and the tests
 * compare that list with the exact sequence expected, often clearing it first so that only the
 * step under test shows. Runtime must exist before any object is created, and its RunFrame drives
 * the queued work, such as Start and deferred destruction.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Points at the running test's list and is null outside SetUp and TearDown, in which case hooks go
// unrecorded.
std::vector<std::string>* g_events = nullptr;

// Records its hooks as "<label>.<Hook>".
class Recorder : public Behaviour<Recorder> {
public:
    std::string Label;
    // The label is an ordinary member, so a clone's recorder writes under the same label as its
    // original.
    explicit Recorder(std::string label = "r") : Label(std::move(label)) {}
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) {
        if (g_events) g_events->push_back(Label + "." + hook);
    }
};

// Plain copyable state without hooks, used to tell components apart and to see whether a clone
// carries values over.
class Data : public Behaviour<Data> {
public:
    int Value = 0;
};

// Keeps a reference into its own subtree.
class Holder : public Behaviour<Holder> {
public:
    Transform* Muzzle = nullptr;
    Handle<Data> Ammo;
    // Copying the members leaves both references aimed at the original's subtree. Remap swaps a
    // target that was cloned along for its copy and returns other targets unchanged.
    void OnCloned(const CloneMap& map) override {
        Muzzle = map.Remap(Muzzle);
        Ammo = map.Remap(Ammo);
    }
};

class Thrower : public Behaviour<Thrower> {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    // Runs before the members are destroyed, so hooks fired while Runtime shuts down are not
    // recorded.
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    Runtime runtime;
};

TEST_F(SceneTest, AddComponentOnActiveObjectAwakesAndEnablesAtOnce) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    events.clear();
    runtime.RunFrame();
    // 1/60 s frame: one fixed step comes first, Start before it.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Activity is inherited: the child is active by its own flag but not in the hierarchy. Its Awake
// waits until the parent is activated, and no frame in between may trigger it.
TEST_F(SceneTest, InactiveObjectWakesWhenActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->GetTransform());
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(events.empty());
    runtime.RunFrame();
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    events.clear();
    // A second deactivation gives only OnDisable; Awake belongs to the first activation.
    parent->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(SceneTest, DisabledComponentAwakesButIsNotEnabledNorUpdated) {
    GameObject* go = GameObject::Create("a");
    // The object is inactive while the component is added, which leaves time to disable it before
    // OnEnable could run.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    // Awake depends on the object being active and not on the component being enabled, so it is
    // the only hook recorded here.
    go->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake"}));
    runtime.RunFrame();
    EXPECT_EQ(events.size(), 1u);
    // Enabling gives OnEnable at once, while Start waits for the next frame and precedes its first
    // update. Awake isn't repeated.
    r->SetEnabled(true);
    runtime.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                                "a.LateUpdate"}));
}

TEST_F(SceneTest, ExceptionInHookIsLoggedWithComponentAndFrameGoesOn) {
    LogCapture log;
    GameObject* go = GameObject::Create("Bad");
    go->AddComponent<Thrower>();
    // Added after the throwing component, so its Update is reached only if the exception is caught
    // for each component and doesn't end the whole walk.
    go->AddComponent<Recorder>("after");
    runtime.RunFrame();
    EXPECT_TRUE(log.Contains(LogType::Error, "Thrower.Update on 'Bad': boom"));
    EXPECT_NE(std::find(events.begin(), events.end(), "after.Update"), events.end());
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameAndHandlesSeeIt) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    GameObject* child = GameObject::Create("child", &go->GetTransform());
    Handle<GameObject> handle(go);
    Handle<Recorder> component(r);
    Handle<GameObject> childHandle(child);
    // This frame uses up Start, so the list checked below holds only the hooks of a running
    // component and its destruction.
    runtime.RunFrame();
    events.clear();
    // Only marks the object. It still gets a full frame of updates, then OnDisable and OnDestroy
    // at the end of that frame.
    Object::Destroy(go);
    EXPECT_TRUE(handle.IsAlive());
    runtime.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                                "a.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    // Destroying an object takes its components and children along, so all three handles go dead
    // together.
    EXPECT_FALSE(childHandle);
    // A handle to a destroyed object still counts as assigned although Get returns null, which
    // tells it apart from one that was never set.
    EXPECT_TRUE(handle.IsAssigned());
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0);
}

TEST_F(SceneTest, DestroyImmediateActsAtOnce) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    Handle<GameObject> handle(go);
    // No frame runs here: the handle is dead and both closing hooks are recorded by the time the
    // call returns.
    Object::DestroyImmediate(go);
    EXPECT_FALSE(handle);
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, DestroyingAComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* data = go->AddComponent<Data>();
    Object::DestroyImmediate(data);
    EXPECT_EQ(go->GetComponent<Data>(), nullptr);
    LogCapture log;
    // An object can't lose its Transform. The request is refused with an error and the object
    // lives on.
    Object::DestroyImmediate(&go->GetTransform());
    EXPECT_TRUE(log.Contains(LogType::Error, "Destroying a Transform is not allowed"));
    EXPECT_FALSE(go->IsDestroyed());
}

TEST_F(SceneTest, GetComponentsInHierarchyOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->GetTransform());
    GameObject* a1 = GameObject::Create("a1", &a->GetTransform());
    GameObject* b = GameObject::Create("b", &root->GetTransform());
    auto* da = a->AddComponent<Data>();
    auto* da1 = a1->AddComponent<Data>();
    auto* db = b->AddComponent<Data>();
    da->Value = 1;
    da1->Value = 2;
    db->Value = 3;
    EXPECT_EQ(root->GetComponentInChildren<Data>(), da);
    // The walk goes depth first: a, then its child a1, then a's sibling b, which gives the values
    // 1, 2, 3.
    EXPECT_EQ(root->GetComponentsInChildren<Data>(), (std::vector<Data*>{da, da1, db}));
    // Hides a1 as well, since it sits below a. Only b is left for searches that skip inactive
    // objects.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Data>(), db); // first active
    EXPECT_EQ(root->GetComponentsInChildren<Data>(), (std::vector<Data*>{db}));
    EXPECT_EQ(root->GetComponentsInChildren<Data>(true), (std::vector<Data*>{da, da1, db}));
    // The starting object is tested for activity like its parents, so a1's own Data is missed
    // without the flag and found with it.
    EXPECT_EQ(a1->GetComponentInParent<Data>(), nullptr);
    EXPECT_EQ(a1->GetComponentInParent<Data>(true), da1);
    a->SetActive(true);
    EXPECT_EQ(a1->GetComponentInParent<Component>(), static_cast<Component*>(&a1->GetTransform()));
}

TEST_F(SceneTest, InstantiateDeepCopiesWithComponents) {
    GameObject* original = GameObject::Create("Hero");
    original->SetTag("Player");
    original->GetTransform().SetPosition({1, 2, 3});
    original->AddComponent<Data>()->Value = 7;
    GameObject* gun = GameObject::Create("Gun", &original->GetTransform());
    gun->AddComponent<Recorder>("gun");
    // Drops the original's own hooks, so whatever is recorded next comes from the clone.
    events.clear();

    GameObject* clone = Object::Instantiate(*original);
    EXPECT_EQ(clone->Name(), "Hero(Clone)");
    EXPECT_EQ(clone->Tag(), "Player");
    EXPECT_EQ(clone->GetTransform().Position(), Vector3(1, 2, 3));
    ASSERT_NE(clone->GetComponent<Data>(), nullptr);
    EXPECT_NE(clone->GetComponent<Data>(), original->GetComponent<Data>());
    EXPECT_EQ(clone->GetComponent<Data>()->Value, 7);
    // The child is found below the clone but at a different address, so the whole subtree was
    // copied and not shared.
    Transform* cloneGun = clone->GetTransform().Find("Gun");
    ASSERT_NE(cloneGun, nullptr);
    EXPECT_NE(cloneGun, &gun->GetTransform());
    EXPECT_EQ(events, (std::vector<std::string>{"gun.Awake", "gun.OnEnable"}));

    // Cloning a component clones its whole object and returns the matching component of the copy,
    // hence the object name with its suffix.
    Data* copy = Object::Instantiate(*original->GetComponent<Data>());
    EXPECT_EQ(copy->Value, 7);
    EXPECT_EQ(copy->GetGameObject().Name(), "Hero(Clone)");
}

TEST_F(SceneTest, ClonedReferencesIntoTheSubtreeAreRemapped) {
    GameObject* gun = GameObject::Create("Gun");
    GameObject* muzzle = GameObject::Create("Muzzle", &gun->GetTransform());
    Data* outside = GameObject::Create("Crate")->AddComponent<Data>();
    auto* holder = gun->AddComponent<Holder>();
    holder->Muzzle = &muzzle->GetTransform();
    holder->Ammo = outside;
    // Muzzle lies inside the cloned subtree and must move to the copy's own child, while the crate
    // lies outside and stays shared.
    Holder* copy = Object::Instantiate(*holder);
    EXPECT_EQ(copy->Muzzle, copy->GetTransform().Find("Muzzle"));
    EXPECT_NE(copy->Muzzle, holder->Muzzle);
    EXPECT_EQ(copy->Ammo.Get(), outside); // outside the subtree: unchanged
}

TEST_F(SceneTest, TagsLayersAndFind) {
    GameObject* a = GameObject::Create("A");
    a->SetTag("MainCamera");
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), a);
    EXPECT_EQ(GameObject::Find("A"), a);
    // Find by name passes over inactive objects.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    LayerMask::SetLayerName(8, "Hero");
    EXPECT_EQ(LayerMask::NameToLayer("Hero"), 8);
    // Each known name sets the bit of its layer and an unknown one adds nothing: bit 8 for Hero
    // and bit 0 for Default give 256 + 1 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Hero", "Default", "Nope"}), (1u << 8) | 1u);
    a->SetLayer(8);
    EXPECT_EQ(a->Layer(), 8);
}

} // namespace

// Adding the component queues its Start for the next frame. Destroying the object before that must
// take it off the queue, or the frame would call into a destroyed component.
TEST_F(SceneTest, DestroyImmediateBetweenFramesBeforeStartLeavesNothingQueued) {
    auto* go = GameObject::Create("early");
    go->AddComponent<Recorder>("a");
    Object::DestroyImmediate(go);
    runtime.RunFrames(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.Start"), 0);
}
