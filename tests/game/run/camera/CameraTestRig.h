/*
 * Runs the camera controller without the full game by giving it a small context whose bindings
 * each test can choose. The fixture's constructor builds the rig, fills the settings and lays the
 * road, but leaves the controller unbound. Start then installs the bindings, initialises the
 * context and finds the controller it made, so it has to come before ExpectState, which reads that
 * controller. Tests can change the model or settings before or after that call, as the fixture
 * keeps its own pointers to them.
 */
#pragma once

#include "engine/app/Runtime.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "framework/context/ContextBase.h"
#include "game/content/main/CameraRigContent.h"
#include "game/content/views/CameraView.h"
#include "game/run/camera/CameraController.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/CameraSettings.h"
#include "game/shell/state/GameModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace CameraTest {

using Game::Controllers::Gameplay::CameraController;

// A context whose bindings the test provides.
class RigContext : public Engine::Behaviour<RigContext, Corvane::Essence::ContextBase> {
public:
    // Initialising is left to an explicit call, because Install is still empty while the component
    // is being added.
    RigContext() { _isAutoInitialize = false; }
    std::function<void(RigContext&)> Install;
    Corvane::Essence::Controller& Root() { return RootController(); }

protected:
    // An empty Install binds nothing, where calling an empty std::function would throw.
    void InstallBindings() override {
        if (Install) Install(*this);
    }
};

// The game's camera rig under a context, with a camera controller over a straight road along +x
// (so the road's right is -z) and settings whose steps are easy to follow.
class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        // Quarter-second frames are exact in binary, so a duration of 1.0 s adds up in four frames
        // and one of 0.5 s in two, without rounding drift.
        runtime.SetFrameDelta(0.25);
        Engine::GameObject* root = Engine::GameObject::Create("context");
        context = root->AddComponent<RigContext>();
        Game::CameraRigContent::Build(root->GetTransform());
        view = root->GetComponentInChildren<Game::CameraView>();
        brain = root->GetComponentInChildren<Engine::CameraBrain>();

        settings->OffsetScale = 0.5f;
        settings->OffsetLerpSpeed = 6.0f; // 0.1 of the gap per 1/60 s step
        settings->ArenaReachingDuration = 1.0f;
        settings->BossFocusDuration = 0.5f;
        settings->GymArenaWinDuration = 0.5f;
        settings->FollowLerpSpeed = 0.15f;
        settings->FollowMinOffset = {0.0f, 7.0f, -9.0f};
        settings->FollowMaxOffset = {0.0f, 10.0f, -13.0f};

        Engine::Spline spline(Engine::SplineType::Linear, 10,
                              {Engine::SplinePoint(Engine::Vector3(0.0f)), Engine::SplinePoint(Engine::Vector3(200.0f, 0.0f, 0.0f))});
        Engine::GameObject* roadObject = Engine::GameObject::Create("road");
        road->SetSpline(*roadObject->AddComponent<Engine::SplineComponent>(std::move(spline)));
    }

    // Binds the controller's parts (the brain given, or the rig's) and initialises the context.
    CameraController& Start(Engine::CameraBrain* brainToBind = nullptr) {
        // Passing null, the default, selects the brain found in the rig.
        Engine::CameraBrain* bound = brainToBind ? brainToBind : brain;
        // The lambda stays stored in the context after Start returns, so the local pointer is
        // captured by value; a reference to it would dangle.
        context->Install = [this, bound](RigContext& c) {
            c.BindInstance<Engine::Camera>(*view->Camera());
            c.BindInstance<Game::CameraView>(*view);
            c.BindInstance(model);
            c.BindInstance(settings);
            c.BindInstance<Engine::CameraBrain, Engine::CameraBrain>(*bound);
            c.BindInstance(road);
            c.BindController<CameraController>();
        };
        context->Initialize();
        // Binding hands back no controller here, so it is picked out by type from the root's
        // children. The stored pointer is borrowed: the root's child list holds the owner.
        for (const auto& child : context->Root().Children())
            if (auto* found = dynamic_cast<CameraController*>(child.get())) controller = found;
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    void Dispatch(const Corvane::Essence::CorvaneEvent<>& event) { context->DispatchEvent(event); }
    // T is deduced from both arguments, so the value must have exactly the event's payload type;
    // an int literal for a float event does not compile.
    template <class T>
    void Dispatch(const Corvane::Essence::CorvaneEvent<T>& event, const T& value) {
        context->DispatchEvent(event, value);
    }
    Engine::Vector3 PointerPosition() const { return view->Pointer()->Position(); }
    // The state and the camera the view shows agree.
    void ExpectState(Game::GameCameraType type) {
        // Comparing the names makes a failure print readable states.
        EXPECT_EQ(ToString(controller->CameraType()), ToString(type));
        EXPECT_EQ(view->CurrentCamera(), view->GetCamera(type)) << ToString(type);
    }

    // Declared first, so it exists before the other members and is destroyed after them.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    RigContext* context = nullptr;
    Game::CameraView* view = nullptr;
    Engine::CameraBrain* brain = nullptr;
    CameraController* controller = nullptr;
    // These initialisers run before the constructor's body, which already writes to the settings
    // and the road.
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::CameraSettings> settings = std::make_shared<Game::CameraSettings>();
    std::shared_ptr<Game::RoadService> road = std::make_shared<Game::RoadService>();
};

// The tolerance applies to each axis separately, so at the default two points may lie about 1.7e-4
// apart and still pass.
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace CameraTest
