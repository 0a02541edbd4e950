/*
 * Runs one input controller beside a recorder that turns the events it listens for into short
 * strings. A test queues raw input, runs a frame and compares the strings sent in that frame with
 * an expected list. Both controllers are children of the context's root controller, which is where
 * the fixture looks them up. SetUp must run before the context, recorder and controller pointers
 * are used, since they stay null until then.
 */
#pragma once
// A context with one input controller and a recorder of what it sends; input comes through the
// engine's input queue, as the window would queue it.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "framework/context/ContextBase.h"
#include "game/shell/events/EventCatalogue.h"
#include "game/shell/state/GameModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace InputTest {

using namespace Game;
using namespace Game::Events;

class Recorder : public Corvane::Essence::Controller {
public:
    Recorder() {
        AddListener(TouchEvents::TouchBegan, [this](const Engine::Vector3& p) { Log.push_back("began " + Text(p)); });
        AddListener(TouchEvents::TouchMoved, [this](const TouchMoveData& d) {
            Log.push_back("moved " + Text(d.Position) + " " + Text(d.Delta));
        });
        AddListener(TouchEvents::TouchEnded, [this](const Engine::Vector3& p) { Log.push_back("ended " + Text(p)); });
        AddListener(KeyboardEvents::LeftKeyPressed, [this] { Log.push_back("left"); });
        AddListener(KeyboardEvents::RightKeyPressed, [this] { Log.push_back("right"); });
        AddListener(KeyboardEvents::UpKeyPressed, [this] { Log.push_back("up"); });
        AddListener(KeyboardEvents::DownKeyPressed, [this] { Log.push_back("down"); });
        AddListener(LevelEvents::Restart, [this] { Log.push_back("restart"); });
        AddListener(LevelEvents::Next, [this] { Log.push_back("next"); });
        AddListener(GameEvents::FastFighting, [this] { Log.push_back("fast"); });
    }
    // The casts drop the fraction, so 10.9 is written as 10 and a position of (30, 25, 0) reads
    // "30,25,0".
    static std::string Text(const Engine::Vector3& v) {
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + "," +
               std::to_string(static_cast<int>(v.z));
    }
    // What was sent since the last call.
    std::vector<std::string> Take() {
        // Swapping with an empty vector hands the entries over and clears Log in one step, so a
        // second call with no event in between returns an empty list.
        std::vector<std::string> taken;
        taken.swap(Log);
        return taken;
    }
    std::vector<std::string> Log;
};
REFLECT_TYPE(Recorder, Corvane::Essence::Controller);

template <class T>
class Context : public Engine::Behaviour<Context<T>, Corvane::Essence::ContextBase> {
public:
    std::shared_ptr<GameModel> Model = std::make_shared<GameModel>();
    template <class C>
    C* Find() const {
        // Checks direct children and stops at the first whose real type fits C; the pointer stays
        // owned by the root controller.
        for (const auto& child : this->RootController().Children())
            if (auto* found = dynamic_cast<C*>(child.get())) return found;
        return nullptr;
    }

protected:
    void InstallBindings() override {
        // The base class depends on T, so these inherited templates have to be named through
        // this->template to compile.
        this->template BindInstance<GameModel>(Model);
        this->template BindController<Recorder>();
        this->template BindController<T>();
    }
};

template <class T>
class Fixture : public ::testing::Test {
protected:
    // Options is static because it is called while the members are still being built.
    explicit Fixture(bool editor) : runtime(Options(editor)) {}
    static Engine::RuntimeOptions Options(bool editor) {
        Engine::RuntimeOptions options;
        options.IsEditor = editor;
        return options;
    }
    void SetUp() override {
        Engine::Screen::SetSize(800, 600);
        context = Engine::GameObject::Create("Context")->AddComponent<Context<T>>();
        // The context has to be initialised before Find can see the bound controllers, and this
        // frame brings that about.
        runtime.RunFrame();
        ASSERT_TRUE(context->IsInitialized());
        recorder = context->template Find<Recorder>();
        controller = context->template Find<T>();
        ASSERT_NE(recorder, nullptr);
        ASSERT_NE(controller, nullptr);
        // Drops whatever was recorded during start-up, so the first Frame() of a test holds just
        // that test's events.
        recorder->Take();
    }
    Engine::InputSystem& Input() { return Engine::InputSystem::Current(); }
    std::vector<std::string> Frame() {
        runtime.RunFrame();
        return recorder->Take();
    }
    using Log = std::vector<std::string>;

    // Declared first, so it exists before anything that needs an engine and is destroyed after the
    // log capture.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Context<T>* context = nullptr;
    Recorder* recorder = nullptr;
    T* controller = nullptr;
};

} // namespace InputTest
