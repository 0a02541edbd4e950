/*
 * Checks which vibration manager is chosen for a platform, first through the bare decision and
 * then through a context that installs the feature and hands out the bound manager. The second
 * part plays a pattern and looks at the vibrator's records, so it proves the binding by its effect
 * as well as by its type. The editor flag has to be set before the context is initialized.
 */
#include "game/ui/vibration/VibrationFeature.h"

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "game/ui/vibration/AndroidVibrationManager.h"
#include "game/ui/vibration/EmptyVibrationManager.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

using Manager = VibrationFeature::Manager;

TEST(VibrationFeature, ChoosesTheManagerByPlatformTheEditorFirst) {
    struct Case {
        bool Editor, IOS, Android;
        Manager Expected;
    };
    // The rows with two flags set fix the order: the editor wins over both platforms, and iOS wins
    // over Android.
    for (const Case& c : {Case{true, false, true, Manager::Empty}, Case{true, true, false, Manager::Empty},
                          Case{false, true, false, Manager::IOS}, Case{false, true, true, Manager::IOS},
                          Case{false, false, true, Manager::Android}, Case{false, false, false, Manager::None}}) {
        EXPECT_EQ(VibrationFeature::ManagerFor(c.Editor, c.IOS, c.Android), c.Expected) << c.Editor << c.IOS << c.Android;
    }
}

class FeatureContext : public Engine::Behaviour<FeatureContext, Corvane::Essence::ContextBase> {
public:
    // Leaves the start to the test, which calls Initialize itself.
    FeatureContext() { _isAutoInitialize = false; }
    std::shared_ptr<VibrationFeature> Feature;

protected:
    // Keeps the feature so that the test can ask it for the types it bound.
    void InstallBindings() override { Feature = BindFeature<VibrationFeature>(); }
};

TEST(VibrationFeature, TheDesktopBuildBindsTheAndroidManagerOverTheRecordingVibratorAndTheEditorTheEmptyOne) {
    Engine::LogCapture log;
    for (const bool editor : {false, true}) {
        Engine::Runtime runtime;
        // Empties the records of the pass before, which would otherwise break the editor's empty
        // check.
        Engine::NativeBridge::Reset();
        Engine::Application::SetIsEditor(editor);
        auto* context = Engine::GameObject::Create("context")->AddComponent<FeatureContext>();
        context->Initialize();
        EXPECT_EQ(context->Feature->BoundTypes(), std::vector<std::string>{"Game.IVibrationManager"});
        auto manager = context->GetInstance<IVibrationManager>();
        // Gets past the start-up gap; without it the Android manager would drop the request.
        runtime.RunFrames(10);
        manager->PlayVibration(VibrationType::Medium);
        if (editor) {
            EXPECT_NE(dynamic_cast<EmptyVibrationManager*>(manager.get()), nullptr);
            EXPECT_TRUE(Engine::Vibrator::Requests().empty());
        } else {
            EXPECT_NE(dynamic_cast<AndroidVibrationManager*>(manager.get()), nullptr);
            EXPECT_EQ(Engine::Vibrator::Requests(), (std::vector<Engine::VibrationRequest>{{{25}, {64}, -1, false}}));
        }
        // The flag is static and would outlive the runtime of this pass.
        Engine::Application::SetIsEditor(false);
    }
    Engine::NativeBridge::Reset();
}

} // namespace
