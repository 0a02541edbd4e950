/*
 * Checks how the container binds types, resolves them, builds objects and lets them go, through
 * its public calls and the exact text of its errors and warnings. Fixture tests share a pattern:
 * bind, optionally lock with Initialize, request instances, then compare object identity, the
 * creation log or a message caught by MessageOf. The cross-context tests at the end make their own
 * containers, because they need to control when each one publishes and withdraws its types. Those
 * shared types are counted in state that belongs to the class and not to one container.
 */
#include "framework/container/MvcContainer.h"

#include "engine/core/Log.h"
#include "tests/framework/MessageOf.h"
#include "tests/framework/container/ContainerTestTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ContainerTest::Services;
using Corvane::DataTypes::CorvaneException;
using Corvane::Dependency::DIContainer;
using Corvane::Essence::MvcContainer;
using Engine::AnyRef;
using Engine::AnyRefs;
using FrameworkTest::MessageOf;

namespace {

class DIContainerTest : public ::testing::Test {
protected:
    // The creation log is static and outlives a test, so entries from an earlier test would
    // otherwise show up in the exact comparisons.
    void SetUp() override { Created().clear(); }
    MvcContainer container;
    Engine::LogCapture log;
};

} // namespace

TEST_F(DIContainerTest, BindingErrorsCarryTheContainerNameAndFullTypeNames) {
    container.Bind<Model>();
    // The first Bind succeeded, so the second one for the same type is what must fail.
    EXPECT_EQ(MessageOf([&] { container.Bind<Model>(); }),
              "[MvcContainer] Service with type ContainerTest.Services.Model is already binded.");
    EXPECT_EQ(MessageOf([&] { container.GetInstance<Settings>(); }),
              "[MvcContainer] No bindings for ContainerTest.Services.Settings");
    // The same failing request on the base container shows that the prefix follows the container's
    // own class.
    DIContainer plain;
    EXPECT_EQ(MessageOf([&] { plain.GetInstance<Settings>(); }),
              "[DIContainer] No bindings for ContainerTest.Services.Settings");
    EXPECT_THROW(container.GetInstance<Settings>(), CorvaneException);
}

TEST_F(DIContainerTest, LockedContainerRefusesBindingsAndIgnoresOptionChanges) {
    // The binder is kept from before the lock, since after it no new binding can be made to try an
    // option on.
    Corvane::Dependency::IBinder& binder = container.Bind<Model>();
    container.Initialize();
    EXPECT_EQ(MessageOf([&] { container.Bind<Settings>(); }),
              "[MvcContainer] DIContainer is locked, you can't add new bindings.");
    // A late option change is reported as a warning and dropped, whereas a late Bind throws.
    binder.ForUniqueHolder();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "You can't change any settings in BindInfo when DIContainer is locked."));
    container.GetInstance<Model>();
    EXPECT_NO_THROW(container.GetInstance<Model>()); // still not unique
}

TEST_F(DIContainerTest, UniqueBindingIsHeldUntilItsInstanceIsReleased) {
    container.Bind<Model>().ForUniqueHolder();
    // Holding the pointer is not what locks the binding: the request itself does, and
    // ReleaseInstance undoes it.
    std::shared_ptr<Model> first = container.GetInstance<Model>();
    EXPECT_EQ(MessageOf([&] { container.GetInstance<Model>(); }),
              "[MvcContainer] Service type ContainerTest.Services.Model is locked.");
    // Release goes by object identity. A second Model has the right type but was not handed out,
    // so the binding must stay locked.
    container.ReleaseInstance(*std::make_shared<Model>()); // another object frees nothing
    EXPECT_THROW(container.GetInstance<Model>(), CorvaneException);
    container.ReleaseInstance(*first);
    EXPECT_EQ(container.GetInstance<Model>(), first); // the cached singleton again
}

TEST_F(DIContainerTest, UniqueServiceBindingIsFreedByTheReleaseOfItsImplementation) {
    container.Bind<IClock, Clock>().ForUniqueHolder();
    std::shared_ptr<IClock> clock = container.GetInstance<IClock>();
    EXPECT_THROW(container.GetInstance<IClock>(), CorvaneException);
    // The reference has the static type IClock while the object is a Clock, so the release has to
    // find the binding from the object and not from the declared class.
    container.ReleaseInstance(*clock); // released through any of its classes
    EXPECT_NO_THROW(container.GetInstance<IClock>());
}

TEST_F(DIContainerTest, ConstructorThatThrowsLeavesAUniqueBindingFree) {
    // The test keeps this pointer to the object the container injects, so changing Level later
    // decides whether the next construction throws.
    auto model = std::make_shared<Model>();
    model->Level = -1;
    container.BindInstance(model);
    container.Bind<Exploding>().ForUniqueHolder();
    // The failed build must not count as a hand-out. If it did, the second request would be
    // refused as locked although nobody holds an instance.
    EXPECT_THROW(container.GetInstance<Exploding>(), std::runtime_error);
    model->Level = 1;
    EXPECT_NO_THROW(container.GetInstance<Exploding>());
}

TEST_F(DIContainerTest, AsMultiplyMakesANewObjectEveryTimeAndIsNeverUnique) {
    // The order matters: unique is set first and AsMultiply must clear it again, which the flag
    // check below confirms. Two successful requests in a row then show that no lock remains.
    Corvane::Dependency::IBinder& binder = container.Bind<Model>().ForUniqueHolder().AsMultiply();
    (void)binder;
    auto info = container.GetBindingsOfBase<Model>();
    ASSERT_EQ(info.size(), 1u);
    EXPECT_FALSE(info[0]->IsUnique());
    auto a = container.GetInstance<Model>();
    auto b = container.GetInstance<Model>();
    EXPECT_NE(a, b);
}

TEST_F(DIContainerTest, RequestsWithArgumentsBuildNewObjectsAndCacheNothing) {
    container.Bind<Model>();
    container.Bind<IClock, Clock>();
    container.Bind<TwoParameters>();
    auto model = std::make_shared<Model>();
    // Requested first, so that a cached object exists which the requests with arguments could
    // wrongly return or replace.
    auto cached = container.GetInstance<TwoParameters>();
    auto a = container.GetInstance<TwoParameters>({model});
    // The same argument is passed twice on purpose: equal arguments must still give two distinct
    // objects.
    auto b = container.GetInstance<TwoParameters>({model});
    EXPECT_NE(a, b);
    EXPECT_NE(a, cached);
    EXPECT_EQ(a->TheModel, model);
    EXPECT_EQ(container.GetInstance<TwoParameters>(), cached);
}

TEST_F(DIContainerTest, ServiceBindingBuildsTheImplementation) {
    // Both types are concrete, so building the service type itself would compile and run, but
    // would answer 42 and not 99.
    container.Bind<Clock, FastClock>();
    EXPECT_EQ(container.GetInstance<Clock>()->Now(), 99);
    // An empty argument list takes the overload with arguments, and the next line takes the one
    // for a runtime type. Each must reach FastClock too.
    EXPECT_EQ(container.GetInstance<Clock>(AnyRefs{})->Now(), 99);
    EXPECT_EQ(container.GetInstance(Engine::TypeOf<Clock>()).GetType(), &Engine::TypeOf<FastClock>());
}

TEST_F(DIContainerTest, ConstructorInjectionResolvesLeftToRightAfterTheGivenArguments) {
    container.Bind<Model>();
    container.Bind<IClock, Clock>();
    container.Bind<Settings>();
    // Service itself is never bound: CreateInstance builds it directly, and just its three
    // parameters come from bindings.
    auto service = container.CreateInstance<Service>();
    // Nothing was built before this call, so the log holds exactly the order in which the
    // parameters were resolved.
    EXPECT_EQ(Created(), (std::vector<std::string>{"Model", "Clock", "Settings"}));
    EXPECT_EQ(service->TheModel, container.GetInstance<Model>());

    // (a, b) given for (Model, IClock, Settings): a and b are used, Settings is resolved.
    auto model = std::make_shared<Model>();
    auto fast = std::make_shared<FastClock>(); // implements the parameter's interface through its base
    // Given arguments fill parameters from the left. With two for three parameters, the last comes
    // from the container, where Settings is already cached by the first call.
    auto withArguments = container.CreateInstance<Service>({model, fast});
    EXPECT_EQ(withArguments->TheModel, model);
    EXPECT_EQ(withArguments->TheClock->Now(), 99);
    EXPECT_EQ(withArguments->TheSettings, container.GetInstance<Settings>());
}

TEST_F(DIContainerTest, GivenArgumentErrors) {
    container.Bind<Model>();
    container.Bind<IClock, Clock>();
    auto model = std::make_shared<Model>();
    // TwoParameters takes two arguments, so a third cannot be placed even though its type, Model,
    // would fit a parameter.
    EXPECT_EQ(MessageOf([&] { container.CreateInstance<TwoParameters>({model, std::make_shared<Clock>(), model}); }),
              "[MvcContainer] Can't create ContainerTest.Services.TwoParameters controller with 3 arguments.");
    // One argument is an acceptable number, but Settings does not fit the Model parameter, so the
    // error names the type and not the count.
    EXPECT_EQ(MessageOf([&] { container.CreateInstance<TwoParameters>({std::make_shared<Settings>()}); }),
              "[MvcContainer] Can't create ContainerTest.Services.TwoParameters controller with argument of type "
              "ContainerTest.Services.Settings.");
}

TEST_F(DIContainerTest, InstanceBindingsAreKeyedByTheObjectsOwnClass) {
    std::shared_ptr<IClock> clock = std::make_shared<Clock>();
    // The declared type is IClock, yet the key is the class of the object, Clock. A request for
    // the interface therefore finds nothing.
    container.BindInstance<IClock>(clock);
    EXPECT_EQ(MessageOf([&] { container.GetInstance<IClock>(); }),
              "[MvcContainer] No bindings for ContainerTest.Services.IClock");
    EXPECT_EQ(container.GetInstance<Clock>().get(), clock.get());

    MvcContainer other;
    // Naming both service and implementation is the way to register an existing object under its
    // interface.
    other.BindInstance<IClock, Clock>(std::static_pointer_cast<Clock>(clock));
    EXPECT_EQ(other.GetInstance<IClock>(), clock);
}

TEST_F(DIContainerTest, InstanceBindingOptionsAndParameters) {
    container.BindInstance(std::make_shared<Model>());
    auto& binder = static_cast<Corvane::Dependency::IBinder&>(container.BindInstance(std::make_shared<Settings>()));
    // An existing object can't be multiplied and has no lazy start. The four calls may be chained
    // without an exception, and leave two warnings in total.
    binder.AsMultiply().NonLazy().AsSingle().Lazy();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "You can't use multiply instances for service type ContainerTest.Services.Settings."));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Service with type ContainerTest.Services.Settings is always initialized."));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2);
    // The refused AsMultiply has changed nothing: both requests return the same object.
    EXPECT_EQ(container.GetInstance<Settings>(), container.GetInstance<Settings>());
    // A finished object has no constructor call left to take parameters, so passing some is an
    // error and they are not silently ignored.
    EXPECT_EQ(MessageOf([&] { container.GetInstance<Model>(AnyRefs{AnyRef::Box(1)}); }),
              "Can't create untyped instance with parameters.");
    // The untyped binding of an object given by reference refers to it without owning it.
    WidgetView view;
    container.BindUntypedInstance(AnyRef::Unowned(view));
    EXPECT_EQ(container.GetInstance<WidgetView>().get(), &view);
}

TEST_F(DIContainerTest, BindingsOfABaseClassAndTypesOfADirectBase) {
    // The service type has no link to Widget, but its implementation derives from it. The name
    // check below therefore proves that the search looks at implementations while reporting
    // service types.
    container.Bind<IWidgetService, SpecialWidget>();
    container.Bind<Model>();
    container.Bind<Widget>();
    container.Bind<FastClock>();
    std::vector<std::string> names;
    for (auto* info : container.GetBindingsOfBase<Widget>()) names.push_back(info->ServiceType().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"IWidgetService", "Widget"}));
    // Widget and Model are bound as well, so a size of one shows that types unrelated to Clock are
    // left out.
    auto types = container.GetTypesOfBase<Clock>();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0], &Engine::TypeOf<FastClock>());
}

TEST_F(DIContainerTest, DisposedSingletonIsReplacedButAReleasedOneComesBack) {
    container.Bind<Widget>().ForUniqueHolder();
    auto first = container.GetInstance<Widget>();
    // Releasing frees the unique lock but keeps the cached singleton, so the next request returns
    // the same object.
    container.ReleaseInstance(*first);
    EXPECT_EQ(container.GetInstance<Widget>(), first); // released, not disposed
    first->Dispose();
    // Now the object is disposed before the release, and the container has to build a new one
    // instead of handing out a dead one.
    container.ReleaseInstance(*first);
    auto second = container.GetInstance<Widget>();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsDisposed());
}

TEST_F(DIContainerTest, DisposedMadeInstancesAreLetGoAtTheNextCollection) {
    // Each request makes a new object which the container also keeps, so disposed ones would pile
    // up if no collection removed them.
    container.Bind<Widget>().AsMultiply();
    std::weak_ptr<Widget> watched;
    for (int i = 0; i < 50; ++i) {
        auto widget = container.GetInstance<Widget>();
        // The weak pointer follows the first of the fifty without keeping it alive, so it expires
        // exactly when the container lets go.
        if (i == 0) watched = widget;
        widget->Dispose();
    }
    auto live = container.GetInstance<Widget>();
    EXPECT_FALSE(watched.expired()); // nothing is freed while calls may still run
    // Of the 51 kept objects, 50 are disposed and dropped here, which leaves one.
    container.CollectDisposed();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(container.KeptInstanceCount(), 1u); // the live one
    // Dropping the test's own pointer must not matter: collection goes by the disposed state, not
    // by who still holds the object.
    live.reset();
    container.CollectDisposed();
    EXPECT_EQ(container.KeptInstanceCount(), 1u); // not disposed: kept for whoever holds it next
}

TEST_F(DIContainerTest, CircularDependencyIsReportedInsteadOfRecursingForever) {
    container.Bind<Egg>();
    container.Bind<ChickenAndEgg>();
    // Egg needs ChickenAndEgg, which needs Egg again while the first Egg is still being built. The
    // error names the type where the loop closes.
    EXPECT_EQ(MessageOf([&] { container.GetInstance<Egg>(); }),
              "[MvcContainer] Circular dependency: ContainerTest.Services.Egg needs itself to be created.");
}

TEST_F(DIContainerTest, CustomFactories) {
    int made = 0;
    // Two factories are given: the first serves requests without arguments, the second receives
    // the argument list.
    container.Bind<Model>(
        [&] {
            ++made;
            return std::make_shared<Model>();
        },
        [&](const AnyRefs& parameters) {
            auto model = std::make_shared<Model>();
            // Reads the first argument as an int. An empty list would make at() throw.
            model->Level = *parameters.at(0).Get<int>();
            return model;
        });
    container.GetInstance<Model>();
    container.GetInstance<Model>();
    // Two plain requests ran the first factory once, so the result of a custom factory is cached
    // like a normal singleton.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(container.GetInstance<Model>({AnyRef::Box(7)})->Level, 7);
}

TEST_F(DIContainerTest, MediatorReceivesTheViewForItsViewParameter) {
    container.Bind<Model>();
    WidgetView view;
    // The view is handed over as an argument with its own type, while Model is not given and has
    // to come from the binding.
    AnyRef mediator = container.CreateMediator(Engine::TypeOf<WidgetMediator>(), Engine::TypeOf<WidgetView>(),
                                               AnyRef::Unowned(view));
    EXPECT_EQ(mediator.Get<WidgetMediator>()->View, &view);
    EXPECT_EQ(mediator.Get<WidgetMediator>()->TheModel, container.GetInstance<Model>());
}

TEST(MvcContainerCrossContext, SharedBindingsArePublishedAtLockAndWithdrawnAtDispose) {
    // The count is shared by all containers, so it is compared with its value at the start and not
    // with zero.
    size_t before = MvcContainer::CrossContextBindingCount();
    MvcContainer first;
    MvcContainer second;
    first.Bind<Model>().CrossContext();
    first.Bind<Settings>();
    second.Bind<IClock, Clock>().CrossContext();
    // Marking a binding as cross-context is not enough: it becomes visible to other containers
    // when its own container is initialized.
    EXPECT_FALSE(second.HasBinding<Model>());
    first.Initialize();
    second.Initialize();
    EXPECT_TRUE(second.HasBinding<Model>());
    EXPECT_FALSE(second.HasBinding<Settings>());
    EXPECT_EQ(second.GetInstance<Model>(), first.GetInstance<Model>());
    // Model and IClock were marked, Settings was not, so two are added.
    EXPECT_EQ(MvcContainer::CrossContextBindingCount(), before + 2);

    // Dispose must withdraw just the types this container published. IClock came from the second
    // one and stays visible, even to the disposed first.
    first.Dispose();
    EXPECT_FALSE(second.HasBinding<Model>());
    EXPECT_TRUE(first.HasBinding<IClock>()); // the other container's type stays
    second.Dispose();
    EXPECT_EQ(MvcContainer::CrossContextBindingCount(), before);
}

TEST(MvcContainerCrossContext, UniqueAndCrossContextExcludeEachOther) {
    MvcContainer container;
    // Both orders of the two options are tried, since each option has to check for the other and
    // has its own message.
    EXPECT_EQ(MessageOf([&] { container.Bind<Model>().ForUniqueHolder().CrossContext(); }),
              "Unique binding can't be cross-context.");
    // Settings is bound as cross-context here without an error, which also sets up the clash with
    // the other container below.
    EXPECT_EQ(MessageOf([&] { container.Bind<Settings>().CrossContext(); container.GetBindingsOfBase<Settings>(); }),
              "(no error)");
    auto& binder = static_cast<Corvane::Dependency::IBinder&>(container.Bind<Widget>().CrossContext());
    EXPECT_EQ(MessageOf([&] { binder.ForUniqueHolder(); }), "Cross-context binding can't be unique.");

    MvcContainer other;
    other.Bind<Settings>().CrossContext();
    // The first to initialize takes the shared type. Binding it in both containers was allowed, so
    // the clash appears at the second Initialize.
    container.Initialize();
    EXPECT_EQ(MessageOf([&] { other.Initialize(); }), "Type Settings already added to cross-context.");
    // The failed container never published Settings, so disposing it must not remove the entry of
    // the container that did.
    other.Dispose();
    EXPECT_TRUE(container.HasBinding<Settings>()); // the first publisher keeps its type
}
