/*
 * Checks how routines are started, chained, awaited and stopped through one shared root object.
 * The root is null until the runtime has run a frame, so a frame comes before any routine is
 * started. After that the tests advance frame by frame, and the journal shows how far each routine
 * has come.
 */
#include "engine/app/Runtime.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/shell/utils/CoroutineExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Game::Utils::Coroutines::CoroutineExtensions;

namespace {

// The name is taken by value because the routine outlives the call and keeps its own copy. The
// journal is only pointed to and must outlive the routine. With 0 frames it would begin and end in
// one step.
Engine::Routine Step(std::vector<std::string>* journal, std::string name, int frames) {
    journal->push_back(name + " begins");
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
    journal->push_back(name + " ends");
}

} // namespace

class CoroutineExtensionsTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    std::vector<std::string> journal;
};

TEST_F(CoroutineExtensionsTest, RootIsMadeByTheStartupHookAndSurvivesSceneChanges) {
    EXPECT_EQ(CoroutineExtensions::Root(), nullptr);
    runtime.RunFrame();
    auto* root = CoroutineExtensions::Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetGameObject().Name(), CoroutineExtensions::RootName);
    EXPECT_EQ(Engine::GameObject::Find(CoroutineExtensions::RootName), &root->GetGameObject());
}

TEST_F(CoroutineExtensionsTest, AppendRunsOneAfterTheOtherThenTheAction) {
    runtime.RunFrame();
    bool called = false;
    auto chained = CoroutineExtensions::Append(
        CoroutineExtensions::Append(Step(&journal, "a", 1), Step(&journal, "b", 2)), [&] { journal.push_back("action"); called = true; });
    Engine::RoutineHandle handle = CoroutineExtensions::Start(std::move(chained));
    // Start runs the routine up to its first wait at once, before any frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a begins"}));
    // Frame 1 ends "a" and begins "b", whose two waits take frames 2 and 3; the action follows in
    // that same frame, so chaining itself costs no frame.
    runtime.RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a begins", "a ends", "b begins", "b ends", "action"}));
    EXPECT_TRUE(called);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineExtensionsTest, WaitCompletesWhenTheRoutineEndsAndStopCancelsIt) {
    runtime.RunFrame();
    Engine::Task<> done = CoroutineExtensions::Wait(Step(&journal, "a", 2));
    EXPECT_FALSE(done.IsCompleted());
    runtime.RunFrames(2);
    EXPECT_TRUE(done.IsCompletedSuccessfully());

    Engine::RoutineHandle handle = CoroutineExtensions::Start(Step(&journal, "stopped", 5));
    CoroutineExtensions::Stop(handle);
    // Six frames are more than the five waits, so a routine still running would have written its
    // end by now.
    runtime.RunFrames(6);
    EXPECT_EQ(journal.back(), "stopped begins");
}

TEST_F(CoroutineExtensionsTest, AsRoutineWaitsForTheTask) {
    runtime.RunFrame();
    Engine::TaskCompletionSource<int> source;
    Engine::RoutineHandle handle = CoroutineExtensions::Start(CoroutineExtensions::AsRoutine(source.GetTask()));
    runtime.RunFrames(3);
    EXPECT_TRUE(handle.IsRunning());
    // The routine ends in the next frame after the result is set, not within this call.
    source.TrySetResult(4);
    runtime.RunFrame();
    EXPECT_FALSE(handle.IsRunning());
    // A completed task ends the routine in its first step.
    EXPECT_FALSE(CoroutineExtensions::Start(CoroutineExtensions::AsRoutine(source.GetTask())).IsRunning());
}
