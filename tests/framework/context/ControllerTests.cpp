/*
 * Checks how a tree of controllers under a context is built, initialised, paused, disposed and
 * reached by events, and how controllers create children, log and run routines. The tests attach
 * probes to the context's root, trigger one operation and compare the shared journal with an exact
 * list, so both the presence and the order of lines matter. Automatic initialisation is off in the
 * fixture: controllers attached under the root stay uninitialised until a test calls Initialize,
 * and event delivery works without it. Many tests change the tree from inside a hook or listener,
 * to fix what a running pass does with such changes.
 */
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"
#include "tests/framework/MessageOf.h"
#include "tests/framework/context/ContextTestTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace ContextTest;
using Engine::AnyRef;
using Strings = std::vector<std::string>;
using FrameworkTest::MessageOf;

namespace {

std::shared_ptr<Probe> MakeProbe(const std::string& name, ControllerEventPriority priority = ControllerEventPriority::Regular) {
    auto probe = std::make_shared<Probe>();
    probe->Name = name;
    probe->SetEventsPriority(priority);
    return probe;
}

Strings Names(const Controller& parent) {
    Strings names;
    // The cast is unchecked, so this helper may only be used on a parent whose children are all
    // Probe or derived from it.
    for (const auto& child : parent.Children()) names.push_back(static_cast<Probe&>(*child).Name);
    return names;
}

class ControllerTest : public ::testing::Test {
protected:
    // The fixture members already exist here. Startup is switched off before a test can run a
    // frame, and the journal drops whatever earlier tests left in it.
    void SetUp() override {
        Journal().clear();
        context->SetAutoInitialize(false);
    }
    // Members are initialised in declaration order and each one below needs an earlier one:
    // context is made from object and root is taken from context. Reordering them would use a
    // pointer before it is set.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Engine::GameObject* object = Engine::GameObject::Create("context");
    TestContext* context = object->AddComponent<TestContext>();
    Controller& root = context->Root();
};

} // namespace

TEST_F(ControllerTest, IdsAreSequentialAndServeAsHashCodes) {
    Probe first;
    Probe second;
    // Only the difference is compared, since the absolute number depends on how many controllers
    // were created before.
    EXPECT_EQ(second.GetHashCode(), first.GetHashCode() + 1);
    EXPECT_GT(first.GetHashCode(), 0);
    CorvaneCoroutine a;
    CorvaneCoroutine b;
    EXPECT_EQ(b.Id(), a.Id() + 1);
}

TEST_F(ControllerTest, ChildrenAreSortedStablyByPriority) {
    root.AddController(MakeProbe("low", ControllerEventPriority::Low));
    root.AddController(MakeProbe("high", ControllerEventPriority::High));
    root.AddController(MakeProbe("regular 1"));
    root.AddController(MakeProbe("regular 2"));
    // The two regular probes keep the order in which they were added, although low and high were
    // added before them.
    EXPECT_EQ(Names(root), (Strings{"high", "regular 1", "regular 2", "low"}));

    root.AddController(MakeProbe("regular first"), 0); // first among the regular ones only
    EXPECT_EQ(Names(root), (Strings{"high", "regular first", "regular 1", "regular 2", "low"}));

    // Index 4 is "low". Raising its priority moves it at once, and it lands behind "high", which
    // already had that priority.
    static_cast<Probe&>(*root.Children()[4]).SetEventsPriority(ControllerEventPriority::High);
    EXPECT_EQ(Names(root), (Strings{"high", "low", "regular first", "regular 1", "regular 2"}));
}

TEST_F(ControllerTest, SetActiveCallsTheHookWithTheOldFlagOnlyOnChange) {
    auto probe = MakeProbe("p");
    // A new probe is already active, so this call changes nothing and writes no line; the same
    // goes for the second SetActive(false).
    probe->SetActive(true);
    probe->SetActive(false);
    probe->SetActive(false);
    probe->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"p disabled while active", "p enabled while inactive"}));
}

TEST_F(ControllerTest, AttachingUnderAnInitialisedParentInitialisesAtOnceBeforeJoiningTheList) {
    auto waiting = MakeProbe("waiting");
    auto parent = MakeProbe("parent");
    parent->AddController(waiting);
    EXPECT_FALSE(waiting->IsInitialized()); // waits for its parent
    root.AddController(parent);
    context->Initialize();
    EXPECT_TRUE(waiting->IsInitialized());

    Journal().clear();
    auto late = MakeProbe("late");
    // A start value that no real count here can match, so the check below fails if the hook never
    // runs.
    size_t childrenSeen = 99;
    late->OnInit = [&] { childrenSeen = parent->Children().size(); };
    parent->AddController(late);
    // The one child seen is "waiting".
    EXPECT_EQ(childrenSeen, 1u); // not yet in the list while initialising
    EXPECT_EQ(Journal(), (Strings{"late initialized", "late enabled while active"}));
    EXPECT_EQ(late->Context(), context);
}

TEST_F(ControllerTest, InitialisationOfTheTreeIsParentFirstAndRaisesInitialized) {
    auto parent = MakeProbe("parent");
    auto child = MakeProbe("child");
    auto inactive = MakeProbe("inactive");
    // This writes a "disabled" line, which is why the journal is cleared right after.
    inactive->SetActive(false);
    Journal().clear();
    parent->AddController(child);
    parent->AddController(inactive);
    root.AddController(parent);
    int raised = 0;
    parent->Initialized.AddListener(Corvane::Signals::Callback<>([&] { ++raised; }));
    // A child created from a hook is part of the pass; one removed from a hook is skipped.
    parent->OnInit = [&] {
        parent->AddController(MakeProbe("made in hook"));
        parent->RemoveController(*inactive, false);
    };
    // The context's own hook comes before any controller's. Each controller then runs both its
    // initialized and enabled hooks before its children start, and the probe made in the hook
    // takes its turn after the child that was already there.
    context->Initialize();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Journal(), (Strings{"install bindings", "context initialized hook", "parent initialized",
                                  "parent enabled while active", "child initialized", "child enabled while active",
                                  "made in hook initialized",
                                  "made in hook enabled while active"}));
}

TEST_F(ControllerTest, DisposeRunsTheHookFirstThenTheChildrenAndLeavesTheParent) {
    auto parent = MakeProbe("parent");
    auto child = MakeProbe("child");
    parent->AddController(child);
    root.AddController(parent);
    context->Initialize();
    Journal().clear();
    // The script looks at the child from within the parent's hook, so "child still here" proves
    // that the hook runs before any child is disposed.
    parent->OnDisposing = [&] { Journal().push_back(child->IsDisposed() ? "child gone" : "child still here"); };
    parent->Dispose();
    EXPECT_EQ(Journal(), (Strings{"parent dispose", "child still here", "child dispose"}));
    EXPECT_TRUE(root.Children().empty());
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_TRUE(parent->IsActive()); // disposal does not disable

    // A second Dispose only logs a warning; the hook does not run again.
    parent->Dispose();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "<color=yellow>[Probe] Controller is already disposed.</color>"));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
}

TEST_F(ControllerTest, HooksMayChangeTheChildrenDuringDisposeAndPausePasses) {
    auto parent = MakeProbe("parent");
    auto first = MakeProbe("first");
    auto second = MakeProbe("second");
    parent->AddController(first);
    parent->AddController(second);
    root.AddController(parent);
    context->Initialize();
    // While the parent is passing the pause to its children, this removes and disposes a sibling
    // that is still to come and attaches a new one.
    first->OnPausing = [&] {
        parent->RemoveController(*second, true);
        parent->AddController(MakeProbe("added"));
    };
    Journal().clear();
    parent->ApplicationPause(); // works on the list as it was when the pass began
    // "second" still gets its pause although it was disposed a moment earlier, and "added" is
    // initialised on attachment but gets no pause.
    EXPECT_EQ(Journal(), (Strings{"parent pause", "first pause", "second dispose", "added initialized",
                                  "added enabled while active", "second pause"}));
    // The first child disposes all its siblings, and is itself among the children being removed,
    // while the parent is already working through them.
    first->OnDisposing = [&] { parent->RemoveAllControllers(true); };
    EXPECT_NO_THROW(parent->Dispose());
    EXPECT_TRUE(first->IsDisposed());
}

TEST_F(ControllerTest, TreeErrors) {
    auto probe = MakeProbe("p");
    EXPECT_EQ(MessageOf([&] { probe->CreateController<Probe>(); }),
              "Can't create child controllers for Probe before initialization.");
    // Joining the root gives the probe a context. That alone gets it past the "before
    // initialization" error, even though the context has not been initialised; the next obstacle
    // is the missing binding.
    root.AddController(probe);
    EXPECT_EQ(MessageOf([&] { probe->CreateController<Probe>(); }), "There is no bindings for Probe.");
    // The overload that takes a type reports the failure in the container's words, with the
    // namespace in the name, unlike the template form above.
    EXPECT_EQ(MessageOf([&] { probe->CreateController(Engine::TypeOf<Probe>()); }),
              "[MvcContainer] No bindings for ContextTest.Probe");
    EXPECT_EQ(MessageOf([&] { probe->SetContext(*context); }), "[Probe] Context is already assigned!");

    auto* otherObject = Engine::GameObject::Create("other");
    auto* other = otherObject->AddComponent<TestContext>();
    // The probe already belongs to the first context. The refusal comes before anything is
    // altered, so its old parent stays in place.
    EXPECT_EQ(MessageOf([&] { other->Root().AddController(probe); }), "Can't add controller with different context.");
    EXPECT_EQ(probe->Parent(), &root); // nothing changed

    // Counter needs a binding here, otherwise the container's "No bindings" error would come first
    // and the controller check would not be reached.
    context->Container().BindInstance(std::make_shared<Counter>());
    EXPECT_EQ(MessageOf([&] { probe->CreateController(Engine::TypeOf<Counter>()); }), "Type Counter is not Controller.");
}

TEST_F(ControllerTest, CreatingChildrenThroughTheContainer) {
    context->Bind<Counter>();
    context->Bind<Probe>();
    context->BindController<OnRequest>().NonLazy();
    context->Bind<Labelled>().AsMultiply();
    context->Initialize();
    // A plain singleton: the same object for every request.
    EXPECT_EQ(root.CreateController<Probe>(), root.CreateController<Probe>());
    // A unique one: locked while its holder lives, free again once it is disposed.
    auto held = root.CreateController<OnRequest>();
    EXPECT_EQ(MessageOf([&] { root.CreateController<OnRequest>(); }),
              "[MvcContainer] Service type ContextTest.OnRequest is locked.");
    held->Dispose();
    // An empty argument list behaves like the call without arguments.
    auto again = root.CreateController<OnRequest>({});
    // The test still holds the disposed object, so its address cannot be reused and the comparison
    // really tells the two objects apart.
    EXPECT_NE(again, held);
    again->Dispose();
    auto replaced = root.CreateController<OnRequest>();
    EXPECT_NE(replaced, held); // a disposed singleton is not handed out again
    // Leading arguments given by the creator, the rest resolved; a new object every time.
    auto a = root.CreateController<Labelled>({AnyRef::Box(std::string("a"))});
    auto b = root.CreateController<Labelled>({AnyRef::Box(std::string("b"))});
    EXPECT_EQ(a->Label, "a");
    EXPECT_EQ(b->Label, "b");
    EXPECT_EQ(a->TheCounter, b->TheCounter);
    // This only builds the object. It gets no parent and no context until someone attaches it.
    auto unattached = root.CreateControllerInstance<Labelled>({AnyRef::Box(std::string("c"))});
    EXPECT_EQ(unattached->Parent(), nullptr);
    EXPECT_EQ(unattached->Context(), nullptr);
}

TEST_F(ControllerTest, LogLinesArePrefixedWithTheClassName) {
    // The prefix is the class name, not the Name field, which is "A" here. The probe has no parent
    // or context, so logging needs neither.
    auto probe = std::make_shared<StartupA>();
    probe->LogInfo("hello");
    probe->LogWarning("careful");
    probe->LogError("broken");
    EXPECT_EQ(log.Messages(), (Strings{"[StartupA] hello", "<color=yellow>[StartupA] careful</color>",
                                       "<color=red>[StartupA] broken</color>"}));
}

// Routines and delayed calls ----------------------------------------------------------------

namespace {
// The list is held by reference across the suspension, so it must outlive the routine or be left
// untouched by stopping the routine first.
Engine::Routine TwoSteps(std::vector<std::string>& log) {
    log.push_back("step 1");
    co_await Engine::NextFrame();
    log.push_back("step 2");
}
} // namespace

TEST_F(ControllerTest, RoutinesRunOnTheContextAndKeepRunningWhileInactive) {
    auto probe = MakeProbe("p");
    root.AddController(probe);
    Strings steps;
    auto handle = probe->StartCoroutine(TwoSteps(steps));
    EXPECT_EQ(steps, (Strings{"step 1"})); // the first step ran inside the call
    EXPECT_FALSE(handle->IsFinished());
    // Inactivity stops event delivery but not routines: the second step still runs in the next
    // frame.
    probe->SetActive(false);
    runtime.RunFrame();
    EXPECT_EQ(steps, (Strings{"step 1", "step 2"}));
    EXPECT_TRUE(handle->IsFinished());

    Strings stopped;
    auto one = probe->StartCoroutine(TwoSteps(stopped));
    probe->StopCoroutine(one);
    // A null handle is accepted and does nothing.
    probe->StopCoroutine(nullptr);
    auto two = probe->StartCoroutine(TwoSteps(stopped));
    probe->StopAllCoroutines();
    runtime.RunFrame();
    // Both routines ran their first step inside StartCoroutine and were stopped before the second,
    // hence two "step 1" lines. A stopped routine counts as finished.
    EXPECT_EQ(stopped, (Strings{"step 1", "step 1"}));
    EXPECT_TRUE(one->IsFinished());
    EXPECT_TRUE(two->IsFinished());
}

// At half scale one scaled second takes two unscaled ones, or 20 frames of 0.1. The 30 frames
// cover 3 unscaled seconds, enough for all three calls, and the tolerance of 0.15 leaves room for
// firing a frame late.
TEST_F(ControllerTest, DelayedCallTimeBasesAtHalfTimeScale) {
    runtime.SetFrameDelta(0.1);
    Engine::Time::SetTimeScale(0.5f);
    auto probe = MakeProbe("p");
    root.AddController(probe);
    std::map<std::string, float> firedAt;
    auto mark = [&](const std::string& name) { firedAt[name] = Engine::Time::UnscaledTime(); };
    float start = Engine::Time::UnscaledTime();
    probe->DelayedCall(1, [&] { mark("scaled"); });
    probe->DelayedCallUnscaled(1, [&] { mark("unscaled"); });
    // The typed overload counts unscaled time, unlike the plain DelayedCall, so it is expected
    // after about one second.
    probe->DelayedCall<int>(1, [&](const int&) { mark("typed"); }, 3);
    for (int i = 0; i < 30; ++i) runtime.RunFrame();
    // This has to stop the test on failure: the lookups below would silently insert a zero for a
    // call that never fired.
    ASSERT_EQ(firedAt.size(), 3u);
    EXPECT_NEAR(firedAt["scaled"] - start, 2.0f, 0.15f);
    EXPECT_NEAR(firedAt["unscaled"] - start, 1.0f, 0.15f);
    EXPECT_NEAR(firedAt["typed"] - start, 1.0f, 0.15f);
}

TEST_F(ControllerTest, TrackedCallsStopAtDisposeUntrackedOnesStillFire) {
    context->Initialize();
    auto probe = MakeProbe("p");
    root.AddController(probe);
    auto listener = MakeProbe("listener");
    root.AddController(listener);
    Strings fired;
    // The listener is a separate controller that outlives the probe, so it can tell which delayed
    // dispatches still go out after the sender is disposed.
    listener->AddListener(Score(), Corvane::Signals::Callback<const int&>([&](int v) { fired.push_back("score " + std::to_string(v)); }));
    listener->OnHeard = [&] { fired.push_back("ping"); };
    {
        std::weak_ptr<Probe> watched = probe;
        probe->DelayedCall(0.05f, [&] { fired.push_back("delayed"); });
        probe->DelayedCallUnscaled(0.05f, [&] { fired.push_back("delayed unscaled"); });
        // The raw pointer keeps the closure from owning the probe, so the weak pointer below shows
        // what the pending call itself holds. Capturing the local shared pointer by reference
        // would find it empty after the reset.
        probe->NextFrameCall([&fired, raw = probe.get()] { fired.push_back("next frame, disposed " + std::to_string(raw->IsDisposed())); });
        probe->DelayedCall<std::string>(0.05f, [&](const std::string& s) { fired.push_back(s); }, "typed");
        probe->DispatchEventWithDelay(0.05f, Ping());
        probe->DispatchEventWithDelay(0.05f, Score(), 7);
        probe->Dispose();
        probe.reset();
        context->Container().CollectDisposed();
        EXPECT_FALSE(watched.expired()); // the untracked calls keep it until they ran
        for (int i = 0; i < 10; ++i) runtime.RunFrame();
        EXPECT_TRUE(watched.expired());
    }
    // Sorting removes the firing order, which is not being checked. What survives is the
    // next-frame call, the typed call and the dispatch without a value; the plain and unscaled
    // calls and the dispatch with a value are dropped at disposal.
    std::sort(fired.begin(), fired.end());
    EXPECT_EQ(fired, (Strings{"next frame, disposed 1", "ping", "typed"}));
}

// Event delivery -----------------------------------------------------------------------------

TEST_F(ControllerTest, DeliveryIsDepthFirstInPriorityOrderAndSkipsInactiveSubtrees) {
    auto parent = MakeProbe("parent");
    auto low = MakeProbe("low", ControllerEventPriority::Low);
    auto high = MakeProbe("high", ControllerEventPriority::High);
    auto regular = MakeProbe("regular");
    auto grandchild = MakeProbe("high's child");
    parent->AddController(low);
    parent->AddController(high);
    parent->AddController(regular);
    high->AddController(grandchild);
    root.AddController(parent);
    context->DispatchEvent(Ping());
    // "low" was added first but is heard last, and the grandchild comes directly after its parent,
    // before the next sibling.
    EXPECT_EQ(Journal(), (Strings{"parent heard", "high heard", "high's child heard", "regular heard", "low heard"}));

    Journal().clear();
    high->SetActive(false);
    // The grandchild's own flag is on, yet it stays silent below, because an inactive parent cuts
    // off its whole subtree.
    grandchild->SetActive(true);
    Journal().clear();
    context->DispatchEvent(Ping());
    EXPECT_EQ(Journal(), (Strings{"parent heard", "regular heard", "low heard"}));
    high->SetActive(true);
    Journal().clear();
    context->DispatchEvent(Ping());
    EXPECT_EQ(Journal().size(), 5u);
}

TEST_F(ControllerTest, SelfDisposingListenerStopsItsOwnListenersOnly) {
    auto first = MakeProbe("first");
    auto second = MakeProbe("second");
    auto third = MakeProbe("third");
    root.AddController(first);
    root.AddController(second);
    root.AddController(third);
    second->AddController(MakeProbe("second's child"));
    // The constructor's listener runs first and disposes the probe in the middle of its own
    // delivery. Its later listener and its child then hear nothing, while the walk goes on to
    // "third". The local pointer keeps the object alive meanwhile.
    second->OnHeard = [&] { second->Dispose(); };
    second->AddListener(Ping(), Corvane::Signals::Callback<>([] { Journal().push_back("second's later listener"); }));
    context->DispatchEvent(Ping());
    EXPECT_EQ(Journal(), (Strings{"first heard", "second heard", "second dispose", "second's child dispose",
                                  "third heard"}));
}

TEST_F(ControllerTest, ChildrenAttachedDuringDeliveryHearItWhenNotYetPassed) {
    auto first = MakeProbe("first");
    auto second = MakeProbe("second");
    root.AddController(first);
    root.AddController(second);
    first->OnHeard = [&] {
        second->AddController(MakeProbe("new under second"));
        first->AddController(MakeProbe("new under first")); // first's children are walked after its listeners
        // This shifts "first" and "second" one place to the right during the walk. Neither may be
        // heard twice or skipped, and the newcomer itself is missed.
        root.AddController(MakeProbe("new high", ControllerEventPriority::High)); // sorted before the walk's place
    };
    context->DispatchEvent(Ping());
    EXPECT_EQ(Journal(), (Strings{"first heard", "new under first heard", "second heard", "new under second heard"}));
}

TEST_F(ControllerTest, RemovingAnEarlierSiblingDuringDeliverySkipsNobody) {
    auto first = MakeProbe("first");
    auto second = MakeProbe("second");
    auto third = MakeProbe("third");
    root.AddController(first);
    root.AddController(second);
    root.AddController(third);
    // Removing "first" moves "third" from index 2 to index 1 while the walk stands at "second".
    // Simply stepping on to index 2 would miss it. The false leaves "first" undisposed, so no
    // dispose line appears.
    second->OnHeard = [&] { root.RemoveController(*first, false); };
    context->DispatchEvent(Ping());
    EXPECT_EQ(Journal(), (Strings{"first heard", "second heard", "third heard"}));
}

TEST_F(ControllerTest, NestedDispatchIsDeliveredCompletelyFirst) {
    auto first = MakeProbe("first");
    auto second = MakeProbe("second");
    root.AddController(first);
    root.AddController(second);
    first->AddListener(Score(), Corvane::Signals::Callback<const int&>([&](int v) {
        Journal().push_back("first score " + std::to_string(v));
        // Dispatching from a controller reaches the whole tree, not just its own branch, so
        // "second" hears the ping before the outer score has moved on to it.
        first->DispatchEvent(Ping());
    }));
    // A callback without parameters may listen to an event that carries a value.
    first->AddListener(Score(), Corvane::Signals::Callback<>([] { Journal().push_back("first score, no value"); }));
    second->AddListener(Score(), Corvane::Signals::Callback<const int&>([](int v) {
        Journal().push_back("second score " + std::to_string(v));
    }));
    context->DispatchEvent(Score(), 3);
    EXPECT_EQ(Journal(), (Strings{"first score 3", "first heard", "second heard", "first score, no value",
                                  "second score 3"}));
}

TEST_F(ControllerTest, MemberFunctionBoundInTheCodeIsOneListenerWithThePair) {
    auto probe = MakeProbe("probe");
    root.AddController(probe);
    probe->AddListener<&Probe::Heard>(Ping(), probe.get()); // beside the lambda of its constructor
    probe->AddListener(Ping(), probe.get(), &Probe::Heard); // the same target and function: kept once
    context->DispatchEvent(Ping());
    // Two lines, not three: the constructor's lambda counts as a listener of its own, while the
    // two member function forms collapse into one.
    EXPECT_EQ(Journal(), (Strings{"probe heard", "probe heard"}));
}
