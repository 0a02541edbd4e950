/*
 * Tests how feature modules plug into a dependency injection context. A test hands the context an
 * install function, which binds the modules while the container is open; initialization then
 * creates the controllers. Every hook and constructor of interest appends a line to one shared
 * journal, so the tests can compare the whole sequence of events. The popup registry has to be
 * bound before a module that registers popups, and no module can be bound once the context is
 * initialized.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "framework/features/FeatureBase.h"
#include "framework/popups/BasePopupController.h"
#include "framework/popups/PopupsController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace FeaturesTest {

using namespace Corvane::Essence;
using namespace Corvane::Popups;
using Strings = std::vector<std::string>;

// One list for the whole process, created on first use; it outlives each test, so SetUp has to
// clear it.
inline Strings& Journal() {
    static Strings journal;
    return journal;
}

class ShopView : public Engine::Behaviour<ShopView> {};

class ShopController : public Controller {
public:
    ShopController() { Journal().push_back("ShopController created"); }
};
REFLECT_TYPE(ShopController, Corvane::Essence::Controller);

class ShopPopupController : public BasePopupController<> {
public:
    explicit ShopPopupController(ShopView& view) : BasePopupController(view) {
        Journal().push_back("ShopPopupController created");
    }

protected:
    void OnPopupShown() override { Journal().push_back("shop popup shown"); }
};
REFLECT_TYPE(ShopPopupController, Corvane::Popups::BasePopupController<>);

// A module like the game's: binds its controller and its popup when available.
class ShopFeature : public FeatureBase {
public:
    ShopFeature() = default;
    // Static because BindFeature takes just the type, which leaves a test no instance to
    // configure. SetUp restores it to true, so a test that turns it off doesn't affect the next.
    static inline bool Available = true;
    void OnFeatureBinded() override { Journal().push_back("shop binded"); }
    void OnFeatureDisabled() override { Journal().push_back("shop disabled"); }
    // Runs for an available module only; when IsAvailable returns false the disabled hook is
    // called instead and none of these bindings are made.
    void OnFeatureEnabled() override {
        Journal().push_back("shop enabled");
        // The view in the test hierarchy is inactive, so this lookup has to find inactive objects
        // too.
        Context().BindFromHierarchy<ShopView>();
        Context().BindController<ShopController>();
        // The test never asks for this controller, yet the journal shows it being created, after
        // the context's initialized hook.
        Context().BindController<ShopPopupController>().NonLazy();
        RegisterPopup<ShopPopupController>("SkinShop");
    }
    bool IsAvailable() override { return Available; }
};

// A module without popups that binds nothing of its own.
class VibrationFeature : public AbstractFeature {
public:
    VibrationFeature() = default;
    void OnFeatureBinded() override { Journal().push_back("vibration binded"); }
    void OnFeatureEnabled() override { Journal().push_back("vibration enabled"); }
};

// Binds one controller.
class ShopLogicFeature : public AbstractFeature {
public:
    ShopLogicFeature() = default;
    void OnFeatureEnabled() override { Context().BindController<ShopController>(); }
};

class TestContext : public Engine::Behaviour<TestContext, ContextBase> {
public:
    // Set by the test before initialization. Left empty, the context installs nothing.
    std::function<void(TestContext&)> Install;

protected:
    void InstallBindings() override {
        if (Install) Install(*this);
    }
    void OnInitialized() override { Journal().push_back("context initialized hook"); }
};

class FeatureBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        ShopFeature::Available = true;
        // The view must be in place under the root before the context initializes, since the shop
        // module binds it from the hierarchy.
        Engine::GameObject* root = Engine::GameObject::Create("Main");
        Engine::GameObject* view = Engine::GameObject::Create("ShopView", &root->GetTransform());
        view->AddComponent<ShopView>();
        view->SetActive(false);
        context = root->AddComponent<TestContext>();
    }
    // The composition root's order: the popups registry and manager first, then the modules.
    void InstallModules() {
        context->Install = [](TestContext& c) {
            c.Bind<PopupsControllerData>();
            c.Bind<IPopupsManager, PopupsController>();
            c.BindFeature<VibrationFeature>();
            c.BindFeature<ShopFeature>();
        };
    }
    std::shared_ptr<IPopupsManager> Manager() { return context->GetInstance<IPopupsManager>(); }

    Engine::Runtime runtime;
    Engine::LogCapture log;
    TestContext* context = nullptr;
};

} // namespace FeaturesTest

using namespace FeaturesTest;

TEST_F(FeatureBaseTest, AvailableModuleRegistersItsControllersAndPopups) {
    InstallModules();
    runtime.RunFrame();
    // Each module is bound and enabled before the next one starts. The plain controller is created
    // before the initialized hook and the popup controller after it.
    EXPECT_EQ(Journal(), (Strings{"vibration binded", "vibration enabled", "shop binded", "shop enabled",
                                  "ShopController created", "context initialized hook",
                                  "ShopPopupController created"}));
    auto data = context->GetInstance<PopupsControllerData>();
    // The registry maps the popup's name to the type of its controller, compared here by the
    // address of the type object.
    EXPECT_EQ(data->Find("SkinShop"), &Engine::TypeOf<ShopPopupController>());
    Manager()->ShowPopup("SkinShop");
    EXPECT_EQ(Journal().back(), "shop popup shown");
    EXPECT_FALSE(Manager()->IsEmpty());
}

TEST_F(FeatureBaseTest, UnavailableModuleBindsNothing) {
    ShopFeature::Available = false;
    InstallModules();
    runtime.RunFrame();
    // The module still gets its binded hook; availability decides between the enabled and disabled
    // hooks after that.
    EXPECT_EQ(Journal(), (Strings{"vibration binded", "vibration enabled", "shop binded", "shop disabled",
                                  "context initialized hook"}));
    EXPECT_FALSE(context->Container().HasBinding<ShopController>());
    // An unknown name is reported in the log and leaves the manager empty; it does not throw.
    Manager()->ShowPopup("SkinShop");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Popup with type \"SkinShop\" is not registered"));
    EXPECT_TRUE(Manager()->IsEmpty());
}

TEST_F(FeatureBaseTest, ModulesNeedTheRegistryAndAnOpenContainer) {
    // The registry is left out on purpose, so registering the popup has nothing to write to and
    // the error comes out of Initialize.
    context->Install = [](TestContext& c) { c.BindFeature<ShopFeature>(); };
    try {
        context->Initialize();
        // By default FAIL records the failure and returns from the test without throwing, so the
        // catch block can't mistake it for the expected error.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("No bindings for Corvane.Popups.PopupsControllerData"), std::string::npos)
            << e.what();
    }

    Engine::GameObject* other = Engine::GameObject::Create("Other");
    auto* late = other->AddComponent<TestContext>();
    late->Install = [](TestContext& c) { c.Bind<PopupsControllerData>(); };
    late->Initialize();
    try {
        // The registry is bound this time and this module has no popups, so the locked container
        // is the only reason left for the error.
        late->BindFeature<ShopLogicFeature>();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("DIContainer is locked"), std::string::npos) << e.what();
    }
}

// The feature is built directly rather than through BindFeature, so it never received a context.
TEST(AbstractFeature, HasNoContextUntilBound) {
    VibrationFeature feature;
    EXPECT_FALSE(feature.HasContext());
    EXPECT_THROW(feature.Context(), std::runtime_error);
}
