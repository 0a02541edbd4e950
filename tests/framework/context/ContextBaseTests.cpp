/*
 * Drives a context through simulated frames, pauses, focus changes and scene loads, and checks
 * what its tree of controllers is told. Probes and startup controllers write lines to a shared
 * journal, and most tests clear it, cause one change and compare the lines that follow. A context
 * made by MakeContext does nothing until the runtime runs a frame or the test calls Initialize, so
 * its install callback and options are set between those steps. Later tests cover event delivery
 * between contexts, binding from the object hierarchy, factories and scene adoption.
 */
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/framework/MessageOf.h"
#include "tests/framework/context/ContextTestTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace ContextTest;
using Strings = std::vector<std::string>;
using FrameworkTest::MessageOf;

namespace {

std::shared_ptr<Probe> MakeProbe(const std::string& name) {
    auto probe = std::make_shared<Probe>();
    probe->Name = name;
    return probe;
}

// Keeps the journal lines that end with the suffix, in their order. Callers pass a leading space,
// as in " late", so that the match is the whole last word. The size check comes first because the
// start position would underflow for a line shorter than the suffix.
Strings Only(const std::string& suffix) {
    Strings result;
    for (const auto& line : Journal()) {
        if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            result.push_back(line);
        }
    }
    return result;
}

// The runtime is a member, so each test starts with its own, and the journal is cleared because it
// is shared between tests.
class ContextBaseTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    // A context that initialises itself at its first frame.
    TestContext* MakeContext(std::function<void(TestContext&)> install) {
        auto* object = Engine::GameObject::Create("context");
        auto* context = object->AddComponent<TestContext>();
        // Set after the component exists, which is early enough because installation waits for the
        // first frame or a manual Initialize.
        context->Install = std::move(install);
        return context;
    }
    Engine::Runtime runtime;
    Engine::LogCapture log;
};

} // namespace

TEST_F(ContextBaseTest, InitialisationOrderAndStartupControllers) {
    auto settings = std::make_shared<Counter>();
    TestContext* context = MakeContext([](TestContext& c) {
        c.BindController<StartupA>();
        c.BindController<StartupB>(); // High: sorted before A under the root
        c.BindController<OnRequest>().NonLazy();
        c.Bind<Probe>().AsMultiply();
    });
    context->AddSetting(settings);
    bool treeReadyWhenRaised = false;
    // The listener and the hook below are registered before the first frame, because Initialized
    // is raised during it. The flag records the state at the moment of the signal, which a check
    // after the frame could not tell apart.
    context->Initialized.AddListener(Corvane::Signals::Callback<>([&] {
        treeReadyWhenRaised = context->Root().Children().size() == 2 && context->Root().Children()[0]->IsInitialized();
        Journal().push_back("Initialized raised");
    }));
    // Runs once the startup controllers are attached but before they are initialized: the count is
    // already 2, while "B initialized" comes later in the journal.
    context->AfterStartup = [&] {
        Journal().push_back("controllers before tree init: " + std::to_string(context->Root().Children().size()));
    };
    EXPECT_FALSE(context->IsInitialized());
    runtime.RunFrame(); // the first frame initialises
    EXPECT_TRUE(context->IsInitialized());
    EXPECT_TRUE(context->Container().IsInitialized());
    EXPECT_EQ(context->GetInstance<Counter>(), settings);
    // The first eight lines are the startup sequence. B was bound after A but comes first because
    // of its priority, and each controller is enabled right after its own initialization.
    Strings startup(Journal().begin(), Journal().begin() + 8); // the frame walks follow in the same frame
    EXPECT_EQ(startup, (Strings{"install bindings", "context initialized hook", "controllers before tree init: 2",
                                "B initialized", "B enabled while active", "A initialized", "A enabled while active",
                                "Initialized raised"}));
    EXPECT_TRUE(treeReadyWhenRaised);
    // Neither a second initialization nor a late binding is tolerated once startup has run.
    EXPECT_EQ(MessageOf([&] { context->Initialize(); }), "Context already initialized!");
    EXPECT_EQ(MessageOf([&] { context->Bind<Counter>(); }),
              "[MvcContainer] DIContainer is locked, you can't add new bindings.");
}

TEST_F(ContextBaseTest, ManualInitialisationWaitsForTheSubclass) {
    TestContext* context = MakeContext([](TestContext& c) { c.BindController<StartupA>(); });
    // Must be switched off before a frame runs, as the first frame would otherwise initialize the
    // context.
    context->SetAutoInitialize(false);
    runtime.RunFrames(3);
    EXPECT_FALSE(context->IsInitialized());
    context->Initialize();
    EXPECT_EQ(context->Root().Children().size(), 1u);
}

TEST_F(ContextBaseTest, FrameWalksHandTheCappedDelta) {
    struct Case {
        double frame;
        float maxDelta;
        float expectedMax;
        float expectedDelta;
    };
    // A frame of 0.2 with a limit of 0.05 hands out 0.05, and a frame of 0.016 passes unchanged.
    // The limit itself is kept between 0 and 1: 2.0 becomes 1.0, so 0.2 passes whole, and -1.0
    // becomes 0, so the delta is 0.
    for (const Case& c : {Case{0.2, 0.05f, 0.05f, 0.05f}, Case{0.016, 0.05f, 0.05f, 0.016f},
                          Case{0.2, 2.0f, 1.0f, 0.2f}, Case{0.2, -1.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.frame);
        TestContext* context = MakeContext({});
        // Initializes the context before the probe is attached, so that the probe records the
        // deltas of just the one measured frame.
        runtime.RunFrame();
        auto probe = MakeProbe("p");
        auto parent = MakeProbe("parent");
        // The probe sits one level down, so the capped value has to be passed on through a parent.
        parent->AddController(probe);
        context->Root().AddController(parent);
        context->SetMaxDeltaTime(c.maxDelta);
        EXPECT_FLOAT_EQ(context->MaxDeltaTime(), c.expectedMax);
        runtime.SetFrameDelta(c.frame);
        runtime.RunFrame();
        ASSERT_EQ(probe->Deltas.size(), 2u); // Update and LateUpdate
        EXPECT_NEAR(probe->Deltas[0], c.expectedDelta, 1e-6);
        EXPECT_NEAR(probe->Deltas[1], c.expectedDelta, 1e-6);
        // Removes this case's context, so that the next case runs without it.
        Engine::Object::DestroyImmediate(&context->GetGameObject());
    }
}

TEST_F(ContextBaseTest, EachUpdatableIsCalledOnceThroughItsParentAndInactiveSubtreesAreSkipped) {
    TestContext* context = MakeContext({});
    runtime.RunFrame();
    auto leaf = MakeProbe("leaf");
    auto branch = MakeProbe("branch");
    auto twig = MakeProbe("twig");
    auto hidden = MakeProbe("hidden");
    auto hiddenChild = MakeProbe("hidden's child");
    // A twig called both directly and through its branch would appear twice in the exact lists
    // below.
    branch->AddController(twig);
    hidden->AddController(hiddenChild);
    // Just the parent is deactivated. Its child stays active by itself, so the zero at the end
    // proves that the whole subtree is skipped.
    hidden->SetActive(false);
    context->Root().AddController(leaf);
    context->Root().AddController(branch);
    context->Root().AddController(hidden);
    Journal().clear();
    runtime.RunFrame();
    EXPECT_EQ(Only(" update"), (Strings{"leaf update", "branch update", "twig update"}));
    EXPECT_EQ(Only(" late"), (Strings{"leaf late", "branch late", "twig late"}));
    EXPECT_EQ(leaf->FixedCalls, 1); // one fixed step per 1/60 s frame
    EXPECT_EQ(hiddenChild->FixedCalls, 0);
}

TEST_F(ContextBaseTest, RemovalDuringTheWalkSkipsNobody) {
    TestContext* context = MakeContext({});
    runtime.RunFrame();
    // A probe that changes the tree in the middle of an update. It logs its own line first, so the
    // journal shows it was reached before the removal.
    struct Remover : Probe {
        std::function<void()> Action;
        void Update(float delta) override {
            Probe::Update(delta);
            if (Action) Action();
        }
    };
    auto first = MakeProbe("first");
    auto remover = std::make_shared<Remover>();
    remover->Name = "remover";
    auto third = MakeProbe("third");
    context->Root().AddController(first);
    context->Root().AddController(remover);
    context->Root().AddController(third);
    // The first entry has already been visited when it is removed. The ones after it move down by
    // one, and a plain index would then jump over the third.
    remover->Action = [&] { context->Root().RemoveController(*first, true); };
    Journal().clear();
    runtime.RunFrame();
    EXPECT_EQ(Only(" update"), (Strings{"first update", "remover update", "third update"}));
    // The test's own pointer keeps the object alive while its callback is still running.
    remover->Action = [&] { remover->Dispose(); }; // removing itself
    Journal().clear();
    runtime.RunFrame();
    EXPECT_EQ(Only(" update"), (Strings{"remover update", "third update"}));
}

TEST_F(ContextBaseTest, DisabledOrPausedContextRunsNoWalksButStillDelivers) {
    TestContext* context = MakeContext({});
    runtime.RunFrame();
    auto probe = MakeProbe("p");
    context->Root().AddController(probe);
    for (int mode = 0; mode < 2; ++mode) {
        // The first round disables the component and the second pauses the application. Both have
        // to stop the walks in the same way.
        if (mode == 0) context->IsEnabled = false;
        else Engine::Application::SetPaused(true);
        Journal().clear();
        runtime.RunFrame();
        // Sent directly and not by a frame, so delivery must work although the context runs no
        // walks.
        context->DispatchEvent(Ping());
        EXPECT_TRUE(Only(" update").empty());
        EXPECT_TRUE(Only(" late").empty());
        EXPECT_TRUE(Only(" fixed").empty());
        EXPECT_EQ(Only(" heard"), (Strings{"p heard"}));
        // Both switches are reset in each round, whichever was used. The journal is cleared
        // afterwards because ending a pause writes resume lines.
        context->IsEnabled = true;
        Engine::Application::SetPaused(false);
        Journal().clear();
        runtime.RunFrame();
        EXPECT_EQ(Only(" update"), (Strings{"p update"}));
    }
}

TEST_F(ContextBaseTest, PauseAndResumeReachEveryControllerActiveOrNot) {
    TestContext* context = MakeContext({});
    runtime.RunFrame();
    auto active = MakeProbe("active");
    auto inactive = MakeProbe("inactive");
    auto below = MakeProbe("below");
    // Inactive controllers miss the frame walks but must hear about pause, resume and quit. The
    // child below checks that an inactive parent still passes them on.
    inactive->SetActive(false);
    inactive->AddController(below);
    context->Root().AddController(active);
    context->Root().AddController(inactive);
    Journal().clear();
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    // A parent comes before its child, and the pause has reached all three before the first
    // resume.
    EXPECT_EQ(Journal(), (Strings{"active pause", "inactive pause", "below pause", "active resume", "inactive resume",
                                  "below resume"}));
    Journal().clear();
    runtime.SendQuit();
    EXPECT_EQ(Journal(), (Strings{"active quit", "inactive quit", "below quit"}));
}

TEST_F(ContextBaseTest, FocusStopsTheWalksSilentlyAndOneResumeFollowsOutsideTheEditor) {
    TestContext* context = MakeContext({});
    runtime.RunFrame();
    auto probe = MakeProbe("p");
    context->Root().AddController(probe);
    Journal().clear();
    // Losing focus stops the walks without a pause hook, so the journal stays empty over a whole
    // frame. Regaining it does send a resume.
    Engine::Application::SetFocused(false);
    runtime.RunFrame();
    EXPECT_TRUE(Journal().empty()); // no hook, no walk
    Engine::Application::SetFocused(true);
    EXPECT_EQ(Journal(), (Strings{"p resume"}));
    runtime.RunFrame();
    EXPECT_EQ(Only(" update"), (Strings{"p update"}));

    // A phone going to the background: focus lost, paused, then resumed and focused: one resume.
    Journal().clear();
    Engine::Application::SetFocused(false);
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    runtime.RunFrame();
    Engine::Application::SetFocused(true);
    runtime.RunFrame();
    // Two frames have run since the journal was cleared, but the full list holds one set of walks
    // and one resume. Ending the pause and regaining focus must not each send their own.
    EXPECT_EQ(Journal(), (Strings{"p pause", "p resume", "p fixed", "p update", "p late"}));
}

TEST_F(ContextBaseTest, FocusChangesAreIgnoredInTheEditor) {
    // Set before the context exists, so that the context sees the editor from its start.
    Engine::Application::SetIsEditor(true);
    TestContext* context = MakeContext({});
    runtime.RunFrame();
    auto probe = MakeProbe("p");
    context->Root().AddController(probe);
    Journal().clear();
    Engine::Application::SetFocused(false);
    runtime.RunFrame();
    Engine::Application::SetFocused(true);
    // The single update comes from the frame that ran without focus, so the walks were never
    // stopped. No resume may follow, because nothing was interrupted.
    EXPECT_EQ(Only(" update"), (Strings{"p update"}));
    EXPECT_TRUE(Only(" resume").empty());
}

TEST_F(ContextBaseTest, DestructionDisposesEveryControllerOnceAndEmptiesTheContainer) {
    TestContext* context = MakeContext([](TestContext& c) {
        c.BindController<StartupA>();
        c.Bind<Counter>();
    });
    runtime.RunFrame();
    auto extra = MakeProbe("extra");
    // Attached below the startup controller and not to the root, to show that disposal goes down
    // the tree.
    context->Root().Children()[0]->AddController(extra);
    Journal().clear();
    context->OnDestroy(); // what the engine calls when the component is destroyed
    // The parent is disposed before its child, and the context's own hook runs after the whole
    // tree.
    EXPECT_EQ(Journal(), (Strings{"A dispose", "extra dispose", "context dispose hook"}));
    EXPECT_TRUE(context->IsDestroyed());
    EXPECT_FALSE(context->Container().HasBinding<Counter>());
    runtime.RunFrame(); // no walk reaches the disposed tree
    // Destroying the object reaches the component again after the direct call above. The unchanged
    // journal shows that nothing is disposed twice.
    Engine::Object::DestroyImmediate(&context->GetGameObject()); // a second destruction does nothing
    EXPECT_EQ(Journal(), (Strings{"A dispose", "extra dispose", "context dispose hook"}));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
}

TEST_F(ContextBaseTest, TheContextIsTheEventDispatcherOfPlainServices) {
    struct Announcer {
        explicit Announcer(std::shared_ptr<IEventDispatcher> dispatcher) : Dispatcher(std::move(dispatcher)) {}
        std::shared_ptr<IEventDispatcher> Dispatcher;
    };
    // The context registers itself under the dispatcher interface, so a service can depend on the
    // interface without knowing the context class.
    TestContext* context = MakeContext([](TestContext& c) { c.BindInstance<IEventDispatcher, TestContext>(c); });
    runtime.RunFrame();
    auto probe = MakeProbe("p");
    context->Root().AddController(probe);
    auto dispatcher = context->GetInstance<IEventDispatcher>();
    Journal().clear();
    dispatcher->DispatchEvent(Ping());
    int seen = 0;
    // This listener stores the value and writes no journal line, which is why the journal below
    // holds just the answer to Ping.
    probe->AddListener(Score(), Corvane::Signals::Callback<const int&>([&](int v) { seen = v; }));
    dispatcher->DispatchEvent(Score(), 11);
    EXPECT_EQ(Journal(), (Strings{"p heard"}));
    EXPECT_EQ(seen, 11);
}

TEST_F(ContextBaseTest, CrossContextEventsClimbThenVisitEveryContext) {
    TestContext* top = MakeContext({});
    TestContext* child = MakeContext({});
    runtime.RunFrame();
    // Joined after both are initialized: the parent link can be made at any later point, not just
    // during startup.
    top->AddChildContext(*child);
    auto topProbe = MakeProbe("top");
    auto childProbe = MakeProbe("child");
    top->Root().AddController(topProbe);
    child->Root().AddController(childProbe);
    // Built with the cross-context tag, unlike Ping, which serves as the ordinary event to compare
    // with.
    static CorvaneEvent<> everywhere{CrossContextEvent{}};
    childProbe->AddListener(everywhere, Corvane::Signals::Callback<>([] { Journal().push_back("child everywhere"); }));
    topProbe->AddListener(everywhere, Corvane::Signals::Callback<>([] { Journal().push_back("top everywhere"); }));
    Journal().clear();
    // Dispatched in the child, yet the top context hears it first: the event climbs to the topmost
    // context and is then handed down.
    childProbe->DispatchEvent(everywhere);
    childProbe->DispatchEvent(Ping());
    // Ping was sent from the same probe and is missing for the top one, so an ordinary event stays
    // within its own context.
    EXPECT_EQ(Journal(), (Strings{"top everywhere", "child everywhere", "child heard"}));
    EXPECT_EQ(child->ParentContext(), top);
}

TEST_F(ContextBaseTest, BindingFromTheHierarchy) {
    struct Marker : Engine::Behaviour<Marker> {
        int Id = 0;
    };
    TestContext* context = MakeContext({});
    // The bindings are made from the test body and no frame runs, so the container stays open for
    // them.
    context->SetAutoInitialize(false);
    auto* child = Engine::GameObject::Create("child", &context->GetGameObject().GetTransform());
    child->AddComponent<Marker>()->Id = 1;
    auto* inactive = Engine::GameObject::Create("inactive", &context->GetGameObject().GetTransform());
    // Deactivated before the component is added. The list binding must still find it, while the
    // single binding gives the active child with Id 1.
    inactive->SetActive(false);
    inactive->AddComponent<Marker>()->Id = 2;
    context->BindFromHierarchy<Marker>();
    context->BindListFromHierarchy<Marker>();
    EXPECT_EQ(context->GetInstance<Marker>()->Id, 1);
    EXPECT_EQ(context->GetInstance<std::vector<Marker*>>()->size(), 2u); // inactive ones included
    // Counter sits on no object here. A failed search is reported at the moment of binding, with
    // one message for a single component and another for a mediator's views.
    EXPECT_EQ(MessageOf([&] { context->BindFromHierarchy<Counter>(); }), "Can't find component ContextTest.Counter in hierarchy.");
    EXPECT_EQ(MessageOf([&] { context->BindMediator<Probe, Counter>(); }),
              "Can't find any components of type ContextTest.Counter in hierarchy.");
}

TEST_F(ContextBaseTest, BoundFactoryHandsOutCopiesOfTheTemplateUnderThePlaceholder) {
    struct Bullet : Engine::Behaviour<Bullet> {
        int Damage = 3;
    };
    TestContext* context = MakeContext({});
    context->SetAutoInitialize(false);
    auto* bulletTemplate = Engine::GameObject::Create("BulletTemplate")->AddComponent<Bullet>();
    // Changed from the default 3, so that a copy holding 7 must come from this template and not
    // from a freshly made component.
    bulletTemplate->Damage = 7;
    auto* placeholder = Engine::GameObject::Create("Bullets");
    context->BindFactory<Bullet>(*bulletTemplate, "Bullet", &placeholder->GetTransform());

    auto first = context->GetInstance<Bullet>();
    auto second = context->GetInstance<Bullet>();
    // Stops the test here if a request gave nothing, since the checks below dereference both.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get()); // a new copy for every request
    EXPECT_NE(first.get(), bulletTemplate);
    EXPECT_EQ(first->Damage, 7);
    // The template has no parent, so the copies must have been placed under the object given to
    // BindFactory.
    EXPECT_EQ(first->GetTransform().Parent(), &placeholder->GetTransform());
    // The factory itself can be requested as well, for code that wants to make copies at its own
    // time.
    ASSERT_TRUE(context->GetInstance<Factory<Bullet>>());
}

TEST_F(ContextBaseTest, LoadingASceneAdoptsItsContexts) {
    // The callback fills the scene when it is loaded. The object is created inside that scene,
    // which is how the loading context can tell the new context apart from its own.
    Engine::SceneManager::RegisterScene("Extra", [](Engine::Scene& scene) {
        Engine::GameObject::Create("extra context", scene)->AddComponent<TestContext>();
    });
    TestContext* top = MakeContext({});
    runtime.RunFrame();
    bool completed = false;
    top->LoadScene("Extra", [&] { completed = true; });
    // Loading may take several frames. The limit of ten turns a load that never completes into a
    // failed test instead of an endless loop.
    for (int i = 0; i < 10 && !completed; ++i) runtime.RunFrame();
    ASSERT_TRUE(completed);
    ASSERT_EQ(top->ChildContexts().size(), 1u);
    EXPECT_EQ(top->ChildContexts()[0]->ParentContext(), top);
    // Fetched before unloading, because the list of children is emptied as soon as that begins.
    // The cast holds because the scene creates a TestContext.
    TestContext* adopted = static_cast<TestContext*>(top->ChildContexts()[0]);

    Engine::RoutineHandle unloading = top->StartCoroutine(top->UnloadSceneAsync("Extra"));
    // No frame has run since the coroutine started, so the children are let go at once and not
    // when the scene is finally gone.
    EXPECT_TRUE(top->ChildContexts().empty());
    // The pointer can still be read here because the scene is not unloaded yet. It must not be
    // used after the loop below.
    EXPECT_EQ(adopted->ParentContext(), nullptr);
    for (int i = 0; i < 10 && unloading.IsRunning(); ++i) runtime.RunFrame();
    EXPECT_FALSE(unloading.IsRunning());
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Extra"), nullptr);
}
