/*
 * Checks loading and unloading of scenes, at once and over several frames, and what happens to
 * objects, notifications and the active scene. The fixture registers two scenes as builder
 * functions that run when the scene is activated, and each builder adds a Waker whose Awake and
 * OnDestroy show in the shared event list when objects appear and vanish. Asynchronous operations
 * advance only when Runtime runs frames, so the tests read their state between frames.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Set by the fixture for the length of one test; hooks that run while it is null record nothing.
std::vector<std::string>* g_events = nullptr;

class Waker : public Behaviour<Waker> {
public:
    void Awake() override {
        if (g_events) g_events->push_back("Awake " + Name());
    }
    void OnDestroy() override {
        if (g_events) g_events->push_back("OnDestroy " + Name());
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events = &events;
        // Creates its object without naming a scene, so it relies on new objects going into the
        // scene being built, even in an additive load where another scene stays active. The other
        // builder passes its scene explicitly.
        SceneManager::RegisterScene("Level", [](Scene&) { GameObject::Create("level root")->AddComponent<Waker>(); });
        SceneManager::RegisterScene("Other", [](Scene& scene) {
            GameObject::Create("other root", scene)->AddComponent<Waker>();
        });
    }
    // The event list is declared after Runtime and so is destroyed before it. Clearing the pointer
    // here keeps hooks that run during Runtime's shutdown from writing to a dead list.
    void TearDown() override { g_events = nullptr; }
    Runtime runtime;
    std::vector<std::string> events;
};

TEST_F(SceneManagerTest, AdditiveLoadReportsProgressAndHoldsActivationAtNinetyPercent) {
    auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Holds the operation before its last step. Progress goes from 0 to 0.45 after one frame and
    // then stops at 0.9 however many frames follow, with nothing built and the scene not yet
    // findable.
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.45f);
    runtime.RunFrames(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_TRUE(events.empty());

    int completed = 0;
    op->OnCompleted([&](AsyncOperation&) { ++completed; });
    // Releasing the hold finishes nothing by itself; the next frame builds the scene, wakes its
    // object and calls the completion callback once.
    op->SetAllowSceneActivation(true);
    runtime.RunFrame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    Scene* level = SceneManager::GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->RootCount(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Awake level root"}));
    // Additive: the active scene stays.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
    EXPECT_EQ(SceneManager::SceneCount(), 2);
}

TEST_F(SceneManagerTest, RoutineAwaitsTheLoad) {
    class Host : public Behaviour<Host> {};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<float> seen;
    // The list is passed as a parameter because a coroutine keeps its parameters in its own frame,
    // while captures would stay in the lambda object. The list itself must outlive the routine.
    auto load = [](std::vector<float>& progress) -> Routine {
        auto op = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
        while (!op->IsDone()) {
            progress.push_back(op->Progress());
            co_await NextFrame();
        }
        // The loop ends only once the operation is done, so this awaits a finished operation,
        // which must let the routine carry on and add the final 1.0.
        co_await op;
        progress.push_back(op->Progress());
    };
    host->StartCoroutine(load(seen));
    runtime.RunFrames(4);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.45f, 1.0f}));
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    GameObject* keeper = GameObject::Create("keeper");
    Object::DontDestroyOnLoad(keeper);
    GameObject::Create("doomed")->AddComponent<Waker>();
    // Drops the Awake of the doomed object, so only the effects of the load are compared.
    events.clear();
    Handle<GameObject> keep(keeper);
    int unloaded = 0;
    SceneManager::AddSceneUnloaded([&](Scene& scene) {
        // Counts just the starting scene, so a notice about any other scene would not upset the
        // result.
        if (scene.Name() == "Untitled") ++unloaded;
    });
    Scene* level = SceneManager::LoadScene("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(&SceneManager::GetActiveScene(), level);
    EXPECT_EQ(unloaded, 1);
    EXPECT_TRUE(keep);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    // The new scene wakes before the old one's objects are destroyed, and both happen inside the
    // call, without a frame.
    EXPECT_EQ(events, (std::vector<std::string>{"Awake level root", "OnDestroy doomed"}));
}

TEST_F(SceneManagerTest, AsyncUnloadDestroysTheObjectsAndNotifies) {
    SceneManager::LoadScene("Other", LoadSceneMode::Additive);
    std::vector<std::string> unloaded;
    SceneManager::AddSceneUnloaded([&](Scene& scene) { unloaded.push_back(scene.Name()); });
    auto op = SceneManager::UnloadSceneAsync("Other");
    ASSERT_NE(op, nullptr);
    // The unload is only requested at this point. The next frame destroys the objects, notifies
    // the listener and completes the operation.
    EXPECT_FALSE(op->IsDone());
    runtime.RunFrame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Other"}));
    EXPECT_EQ(events.back(), "OnDestroy other root");
    EXPECT_EQ(SceneManager::GetSceneByName("Other"), nullptr);
}

TEST_F(SceneManagerTest, BadRequestsAreReportedAndChangeNothing) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Scene 'Missing' couldn't be loaded because it is not registered"));
    // Being registered is not enough: the scene was never loaded here, which gives a warning and
    // no operation.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Level"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "it is not loaded"));
    // One scene must stay loaded at all times, so unloading the last one is refused with an error
    // and the count remains 1.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "it is the last loaded scene"));
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

} // namespace
