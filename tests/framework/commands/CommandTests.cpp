/*
 * Exercises commands: objects that a context's container builds from the caller's values plus
 * injected ones, that run, and that are disposed after a run that succeeds. Synchronous commands
 * hand their result back from Run, asynchronous ones through a task that advances as frames are
 * run. The commands and a listening controller write to one static journal, and the order of its
 * entries shows how running, events and disposal follow each other. SetUp empties that journal,
 * creates the context and runs a frame before it looks up the listener and the wallet.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Task.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "framework/commands/Commands.h"
#include "framework/context/ContextBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace CommandsTest {

using namespace Corvane::Essence;
using Strings = std::vector<std::string>;

// Static because commands are built by the container and have no way to the fixture. It outlives a
// single test, so entries would leak into the next one if SetUp did not clear it.
inline Strings& Journal() {
    static Strings journal;
    return journal;
}

// Commands dispatch and the listener subscribes through this same instance, which lives as long as
// the process.
inline CorvaneEvent<int>& GemsAdded() {
    static CorvaneEvent<int> event;
    return event;
}

class Wallet {
public:
    Wallet() = default;
    int Gems = 0;
    std::vector<std::string> Sources;
};
REFLECT_TYPE(Wallet);

// Two leading values from the caller, the wallet from the container.
class AddGemsCommand : public Command<> {
public:
    AddGemsCommand(int amount, std::string source, std::shared_ptr<Wallet> wallet)
        : Amount(amount), Source(std::move(source)), TheWallet(std::move(wallet)) {}
    int Amount;
    std::string Source;
    std::shared_ptr<Wallet> TheWallet;
    int Runs = 0;
    // Both flags start false, so a true value proves that the hook ran and also that it saw a
    // context.
    bool ContextSeenInInit = false;
    bool ContextSeenInDispose = false;

protected:
    void OnInitialized() override { ContextSeenInInit = Context() != nullptr; }
    void OnCommandRun() override {
        ++Runs;
        TheWallet->Gems += Amount;
        TheWallet->Sources.push_back(Source);
        // Dispatched within the run, while the command still has its context, which is why "heard
        // 5" comes before "AddGems disposed" in the journal.
        DispatchEvent(GemsAdded(), Amount);
    }
    void OnDispose() override {
        ContextSeenInDispose = Context() != nullptr;
        Journal().push_back("AddGems disposed");
    }
};
REFLECT_TYPE(AddGemsCommand, Corvane::Essence::Command<>);

class CountGemsCommand : public Command<int> {
public:
    explicit CountGemsCommand(std::shared_ptr<Wallet> wallet) : TheWallet(std::move(wallet)) {}
    std::shared_ptr<Wallet> TheWallet;

protected:
    // The value is read before OnDispose runs, so Run has to carry it past the disposal to the
    // caller.
    int OnCommandRun() override {
        Journal().push_back("count run");
        return TheWallet->Gems;
    }
    void OnDispose() override { Journal().push_back("count disposed"); }
};
REFLECT_TYPE(CountGemsCommand, Corvane::Essence::Command<int>);

// Runs a nested command, which gets this command's context.
class RewardCommand : public Command<int> {
public:
    RewardCommand() = default;
    std::shared_ptr<AddGemsCommand> Nested;

protected:
    int OnCommandRun() override {
        // Kept in a member so that a test can look at the nested command afterwards. The
        // RunCommand call below builds a second command and leaves no handle to it. From an empty
        // wallet the two add 10 + 1 = 11.
        Nested = CreateCommand<AddGemsCommand>(10, "reward");
        Nested->Run();
        RunCommand<AddGemsCommand>(1, "bonus");
        return Nested->TheWallet->Gems;
    }
};
REFLECT_TYPE(RewardCommand, Corvane::Essence::Command<int>);

class FailingCommand : public Command<> {
public:
    FailingCommand() = default;
    // Records the OnDispose call itself, apart from what IsDisposed() reports.
    bool Disposed = false;

protected:
    void OnCommandRun() override { throw std::runtime_error("no gems"); }
    void OnDispose() override { Disposed = true; }
};
REFLECT_TYPE(FailingCommand, Corvane::Essence::Command<>);

// Waits the given frames, then doubles its value or fails.
class LoadCommand : public AsyncCommand<int> {
public:
    // The caller supplies every argument here, so the container has nothing to inject.
    LoadCommand(int value, int frames, bool fail, Engine::CancellationToken token)
        : Value(value), Frames(frames), Fail(fail), Token(std::move(token)) {}
    int Value;
    int Frames;
    bool Fail;
    Engine::CancellationToken Token;

protected:
    Engine::Task<int> OnCommandRunAsync() override {
        // Each pass gives up one frame. With Frames at 0 the command would finish without waiting,
        // and a token canceled during a wait ends the run before Fail or the result is reached.
        for (int i = 0; i < Frames; ++i) co_await Engine::NextFrame(Token);
        if (Fail) throw std::runtime_error("load failed");
        co_return Value * 2;
    }
    void OnDispose() override { Journal().push_back("load disposed"); }
};
REFLECT_TYPE(LoadCommand, Corvane::Essence::AsyncCommand<int>);

class WarmUpCommand : public AsyncCommand<> {
public:
    WarmUpCommand() = default;

protected:
    Engine::Task<> OnCommandRunAsync() override {
        // The routine needs two frames and the command only one, so the routine is still under way
        // when the command is disposed.
        StartCoroutine(Blink());
        co_await Engine::NextFrame();
        Journal().push_back("warm-up done");
    }
    void OnDispose() override { Journal().push_back("warm-up disposed"); }
    // Static, and so free of any use of the command's members: it can go on after the command is
    // gone.
    static Engine::Routine Blink() {
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
        Journal().push_back("blink after the command");
    }
};
REFLECT_TYPE(WarmUpCommand, Corvane::Essence::AsyncCommand<>);

class GemsListener : public Controller {
public:
    GemsListener() {
        AddListener(GemsAdded(), [](const int& amount) { Journal().push_back("heard " + std::to_string(amount)); });
    }
};
REFLECT_TYPE(GemsListener, Corvane::Essence::Controller);

class TestContext : public Engine::Behaviour<TestContext, ContextBase> {
public:
    Controller& Root() { return RootController(); }

protected:
    // The tests count on the container handing out one shared Wallet: the pointer injected into a
    // command is compared with the one SetUp fetched.
    void InstallBindings() override {
        Bind<Wallet>();
        BindController<GemsListener>();
        BindCommand<AddGemsCommand>();
        BindCommand<CountGemsCommand>();
        BindCommand<RewardCommand>();
        BindCommand<FailingCommand>();
        BindCommand<LoadCommand>();
        BindCommand<WarmUpCommand>();
    }
};

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        context = Engine::GameObject::Create("Main")->AddComponent<TestContext>();
        runtime.RunFrame();
        // GemsListener is the one controller bound above, so it is child 0 of the root.
        listener = context->Root().Children().at(0);
        wallet = context->GetInstance<Wallet>();
    }
    // Declared before the shared pointers below, so it is destroyed after they have let go of the
    // listener and the wallet.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    TestContext* context = nullptr;
    std::shared_ptr<Controller> listener;
    std::shared_ptr<Wallet> wallet;
};

} // namespace CommandsTest

using namespace CommandsTest;

TEST_F(CommandTest, RunBuildsWithTheGivenValuesFirstRunsOnceAndDisposes) {
    auto command = Commands::CreateCommand<AddGemsCommand>(*listener, 5, "chest");
    EXPECT_TRUE(command->ContextSeenInInit);
    // The command was requested through a controller, yet it gets the context which that
    // controller's tree belongs to.
    EXPECT_EQ(command->Context(), context);
    EXPECT_EQ(command->Amount, 5);
    EXPECT_EQ(command->Source, "chest");
    EXPECT_EQ(command->TheWallet, wallet);
    command->Run();
    EXPECT_EQ(command->Runs, 1);
    EXPECT_TRUE(command->IsDisposed());
    EXPECT_TRUE(command->ContextSeenInDispose); // OnDispose runs before the context is cleared
    EXPECT_EQ(command->Context(), nullptr);
    EXPECT_EQ(Journal(), (Strings{"heard 5", "AddGems disposed"})); // its event reached the tree

    // Started from the context this time, and with a std::string where the first call passed a
    // literal: both must fit the constructor's string parameter. The wallet goes from 5 to 7.
    Commands::RunCommand<AddGemsCommand>(*context, 2, std::string("shop"));
    EXPECT_EQ(wallet->Gems, 7);
    EXPECT_EQ(wallet->Sources, (Strings{"chest", "shop"}));
}

TEST_F(CommandTest, EveryRequestBuildsANewCommandThatNothingKeepsAfterItsRun) {
    auto first = Commands::CreateCommand<AddGemsCommand>(*listener, 1, "a");
    auto second = Commands::CreateCommand<AddGemsCommand>(*listener, 1, "a");
    EXPECT_NE(first, second);
    // Watches without owning. Once first is reset, only a reference kept elsewhere, such as in the
    // container, could keep the command alive.
    std::weak_ptr<AddGemsCommand> watched = first;
    first->Run();
    first.reset();
    runtime.RunFrame(); // the container lets go of disposed commands at the top of a frame
    EXPECT_TRUE(watched.expired());
    // The second command went through the same frame but was never run, so running is what leads
    // to disposal, not the passing of a frame.
    EXPECT_FALSE(second->IsDisposed());
}

TEST_F(CommandTest, ResultIsReturnedAfterDisposal) {
    wallet->Gems = 12;
    int gems = Commands::RunCommand<CountGemsCommand>(*listener);
    EXPECT_EQ(gems, 12);
    EXPECT_EQ(Journal(), (Strings{"count run", "count disposed"}));
}

TEST_F(CommandTest, NestedCommandsGetTheirCreatorsContext) {
    // Nothing hands the nested commands a context explicitly; they can only get it from the
    // command that creates them.
    auto reward = Commands::CreateCommand<RewardCommand>(*context);
    EXPECT_EQ(reward->Run(), 11);
    EXPECT_EQ(wallet->Gems, 11);
    EXPECT_EQ(wallet->Sources, (Strings{"reward", "bonus"}));
    EXPECT_TRUE(reward->Nested->ContextSeenInInit);
    EXPECT_TRUE(reward->Nested->IsDisposed());
}

TEST_F(CommandTest, FailureReachesTheCallerAndLeavesTheCommandUndisposed) {
    auto failing = Commands::CreateCommand<FailingCommand>(*listener);
    EXPECT_THROW(failing->Run(), std::runtime_error);
    // The exception leaves Run before the disposal step. A caller that catches it still holds a
    // command with its context set and OnDispose not called.
    EXPECT_FALSE(failing->Disposed);
    EXPECT_FALSE(failing->IsDisposed());
    EXPECT_EQ(failing->Context(), context);
}

TEST_F(CommandTest, ArgumentsThatDoNotFitFailWithTheContainersError) {
    // The first call gives text where an int is wanted, the second gives four values to a
    // constructor that takes three.
    EXPECT_THROW(Commands::CreateCommand<AddGemsCommand>(*listener, "five", "chest"), std::runtime_error);
    EXPECT_THROW(Commands::CreateCommand<AddGemsCommand>(*listener, 1, "a", wallet, 4), std::runtime_error);
    // Built by hand and never added to a controller tree, so it has no context that could supply a
    // container.
    auto orphan = std::make_shared<GemsListener>();
    EXPECT_THROW(Commands::RunCommand<AddGemsCommand>(*orphan, 1, "a"), std::runtime_error);
}

TEST_F(CommandTest, AsyncCommandCompletesWithItsResultAfterDisposal) {
    // The run starts inside this call and stops at its first wait. The first frame takes it to the
    // second wait, the second frame to the result, 21 * 2 = 42.
    Engine::Task<int> task = Commands::RunCommandAsync<LoadCommand>(*listener, 21, 2, false, Engine::CancellationToken());
    EXPECT_FALSE(task.IsCompleted());
    runtime.RunFrame();
    EXPECT_FALSE(task.IsCompleted());
    runtime.RunFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 42);
    EXPECT_EQ(Journal(), (Strings{"load disposed"}));
}

TEST_F(CommandTest, AsyncCommandFailsOrIsCanceledLikeItsOperation) {
    Engine::Task<int> failed = Commands::RunCommandAsync<LoadCommand>(*listener, 1, 1, true, Engine::CancellationToken());
    Engine::CancellationTokenSource source;
    Engine::Task<int> canceled = Commands::RunCommandAsync<LoadCommand>(*context, 1, 3, false, source.Token());
    // Canceled before any frame has run. This command would need three frames, so ending within
    // the single frame below can only come from its token.
    source.Cancel();
    runtime.RunFrame();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_TRUE(Journal().empty()); // neither was disposed
}

TEST_F(CommandTest, AsyncCommandOutlivesItsCallersReferenceAndItsRoutinesOutliveIt) {
    // The only pointer the caller has is a temporary that dies with this statement, so the run
    // itself must keep the command alive until it completes.
    Engine::Task<> task = Commands::CreateCommand<WarmUpCommand>(*listener)->RunAsync();
    runtime.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Journal(), (Strings{"warm-up done", "warm-up disposed"}));
    runtime.RunFrame(); // its routine is not stopped by the disposal
    EXPECT_EQ(Journal().back(), "blink after the command");
}

TEST_F(CommandTest, AsyncRunKeepsItsCommandAliveWhenTheContextGoes) {
    Engine::Task<int> task = Commands::RunCommandAsync<LoadCommand>(*context, 5, 2, false, Engine::CancellationToken());
    // From here on the test looks only at the task and the journal. The command needs two more
    // frames, and its disposal must still work without the container.
    Engine::Object::DestroyImmediate(&context->GetGameObject()); // the container and what it kept go
    runtime.RunFrames(3);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 10);
    EXPECT_EQ(Journal(), (Strings{"load disposed"}));
}

TEST_F(CommandTest, AwaitingACommandFromAnotherTask) {
    // The coroutine stores only a reference to the controller, so the controller has to outlive
    // the task. The fixture's listener does.
    auto flow = [](Controller& owner) -> Engine::Task<int> {
        int loaded = co_await Commands::RunCommandAsync<LoadCommand>(owner, 4, 1, false, Engine::CancellationToken());
        co_await Commands::RunCommandAsync<WarmUpCommand>(owner);
        co_return loaded + Commands::RunCommand<CountGemsCommand>(owner);
    };
    wallet->Gems = 100;
    Engine::Task<int> task = flow(*listener);
    // The first frame finishes the load with 4 * 2 = 8 and starts the warm-up, the second finishes
    // the warm-up, and the count adds 100 without waiting.
    runtime.RunFrames(2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 108);
}
