/*
 * Shared ground for the feedback controller tests: a context whose bindings come from a callback,
 * and a fixture that supplies a model, a vibration manager that records, and an impulse source. A
 * test calls Start with its controller type, which stores the callback and then initializes the
 * context; after that it can look the controller up with Find and send events with Dispatch.
 */
#pragma once

#include "engine/app/Runtime.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/context/ContextBase.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/vibration/EmptyVibrationManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace FeedbackTest {

// A context whose bindings the test provides.
class FeedbackContext : public Engine::Behaviour<FeedbackContext, Corvane::Essence::ContextBase> {
public:
    // Initialization has to wait until Start has set Install; run earlier, it would find no
    // callback and bind nothing.
    FeedbackContext() { _isAutoInitialize = false; }
    std::function<void(FeedbackContext&)> Install;
    Corvane::Essence::Controller& Root() { return RootController(); }

protected:
    void InstallBindings() override {
        // Calling an empty std::function throws, so a context without a callback just gets no
        // bindings.
        if (Install) Install(*this);
    }
};

// A context with the model, the recording vibration manager and an impulse source; the test
// binds its controller and starts it.
class FeedbackTestBase : public ::testing::Test {
protected:
    FeedbackTestBase() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep the saved preferences of parallel test processes apart;
        // the destructor removes the directory.
        dataDir = std::filesystem::temp_directory_path() /
                  ("critterhold_feedback_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        context = Engine::GameObject::Create("context")->AddComponent<FeedbackContext>();
        impulseSource = Engine::GameObject::Create("impulse source")->AddComponent<Engine::ImpulseSource>();
    }
    ~FeedbackTestBase() override { std::filesystem::remove_all(dataDir); }

    template <class TController>
    void Start(std::function<void(FeedbackContext&)> more = {}) {
        context->Install = [this, more](FeedbackContext& c) {
            c.BindInstance(model);
            // The same model object under a second type, so both lookups see the same state.
            c.BindInstance<Game::PlayerStateData, Game::GameModel>(model);
            c.BindInstance<Game::IVibrationManager, Game::EmptyVibrationManager>(vibrations);
            c.BindInstance<Engine::ImpulseSource, Engine::ImpulseSource>(*impulseSource);
            // Extra bindings go in ahead of the controller, which may depend on them.
            if (more) more(c);
            c.BindController<TController>();
        };
        context->Initialize();
    }
    template <class TController>
    TController* Find() {
        // Looks at the root's direct children only and gives null if none has the type.
        for (const auto& child : context->Root().Children())
            if (auto* found = dynamic_cast<TController*>(child.get())) return found;
        return nullptr;
    }
    void Dispatch(const Corvane::Essence::CorvaneEvent<>& event) { context->DispatchEvent(event); }
    template <class T>
    void Dispatch(const Corvane::Essence::CorvaneEvent<T>& event, const T& value) {
        context->DispatchEvent(event, value);
    }
    size_t Shakes() const { return Engine::CameraRig::Current().ActiveImpulseCount(); }
    void SetVibration(bool on) {
        // SwitchVibration toggles, so it is called only when the state differs; asking twice for
        // the same state changes nothing.
        if (model->IsVibrationEnabled() != on) model->SwitchVibration();
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    FeedbackContext* context = nullptr;
    Engine::ImpulseSource* impulseSource = nullptr;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::EmptyVibrationManager> vibrations = std::make_shared<Game::EmptyVibrationManager>();
};

} // namespace FeedbackTest
