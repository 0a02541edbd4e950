/*
 * Checks the camera side of the built game scene: what the scene holds, how the current virtual
 * camera is chosen and how start poses are restored. The fixture builds the scene, finds the
 * context object by name and takes the camera view from below it. Switching works by priority,
 * with ChangeCamera raising one camera and lowering the former. ResetTransform returns to the
 * poses cached last, at wake-up or by a later CacheTransforms. A view without cameras is tested on
 * its own and answers with null.
 */
#include "engine/app/Runtime.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/content/main/MainScene.h"
#include "game/content/views/CameraView.h"
#include "game/content/views/CanvasView.h"
#include "game/shell/context/GameContext.h"

#include <gtest/gtest.h>

using namespace Game;

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainScene::Build(Engine::SceneManager::GetActiveScene());
        root = Engine::GameObject::Find(MainScene::ContextName);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use root
        // and view without checking them again.
        ASSERT_NE(root, nullptr);
        view = root->GetComponentInChildren<CameraView>();
        ASSERT_NE(view, nullptr);
    }
    Engine::Runtime runtime;
    Engine::GameObject* root = nullptr;
    CameraView* view = nullptr;
};

TEST_F(MainSceneTest, HoldsTheContextTheCameraRigAndTheCanvas) {
    EXPECT_NE(root->GetComponent<GameContext>(), nullptr);
    ASSERT_NE(view->Camera(), nullptr);
    EXPECT_EQ(Engine::Camera::Main(), view->Camera());
    ASSERT_NE(view->Pointer(), nullptr);
    // Walks the enum's entries, so a camera type added without a camera in the scene fails here
    // under its own name.
    for (const auto& entry : GameEnumEntries(GameCameraType{})) EXPECT_NE(view->GetCamera(entry.Value), nullptr) << entry.Name;
    EXPECT_EQ(view->CurrentCamera(), view->GetCamera(GameCameraType::Idle));
    EXPECT_EQ(view->GetCamera(GameCameraType::Running)->Follow.Get(), view->Pointer());

    CanvasView* canvas = root->GetComponentInChildren<CanvasView>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->RectTransform(), nullptr);
    EXPECT_EQ(canvas->Camera(), nullptr); // an overlay: the screen is its world
    // No frame has run yet, so the canvas is updated by hand before its scale factor is read.
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_GT(canvas->ScaleFactor(), 0.0f);
}

TEST_F(MainSceneTest, ChangeCameraMovesTheHighPriority) {
    view->ChangeCamera(GameCameraType::Running);
    // Idle is the current camera at the start, so it is the one to be lowered. The second switch
    // repeats this for Running; if a former camera stayed high, two would compete for the top
    // priority.
    EXPECT_EQ(view->GetCamera(GameCameraType::Idle)->Priority, CameraView::LowPriority);
    EXPECT_EQ(view->GetCamera(GameCameraType::Running)->Priority, CameraView::HighPriority);
    EXPECT_EQ(view->CurrentCamera(), view->GetCamera(GameCameraType::Running));
    view->ChangeCamera(GameCameraType::WinBattle);
    EXPECT_EQ(view->GetCamera(GameCameraType::Running)->Priority, CameraView::LowPriority);
    EXPECT_EQ(view->CurrentCamera(), view->GetCamera(GameCameraType::WinBattle));
}

TEST_F(MainSceneTest, FollowOffsetGoesToTheRunningCameraOnly) {
    // Read before the change, so the test needs no knowledge of the authored offset.
    const Engine::Vector3 battleOffset = view->GetCamera(GameCameraType::RunningBattle)->Body.FollowOffset;
    view->SetFollowOffset({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(view->GetCamera(GameCameraType::Running)->Body.FollowOffset, Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(view->GetCamera(GameCameraType::RunningBattle)->Body.FollowOffset, battleOffset);
}

TEST_F(MainSceneTest, ResetTransformRestoresTheWakePoses) {
    Engine::Camera* camera = view->Camera();
    const Engine::Vector3 cameraPosition = camera->GetTransform().Position();
    const float fieldOfView = camera->FieldOfView;
    Engine::VirtualCamera* battle = view->GetCamera(GameCameraType::Battle);
    const Engine::Vector3 battlePosition = battle->GetTransform().Position();

    // The camera's position, its field of view and a virtual camera are all disturbed, because the
    // reset has to cover each of them.
    camera->GetTransform().SetPosition({5.0f, 5.0f, 5.0f});
    camera->FieldOfView = 20.0f;
    battle->GetTransform().SetPosition({-3.0f, 1.0f, 40.0f});
    view->ResetTransform();
    EXPECT_EQ(camera->GetTransform().Position(), cameraPosition);
    EXPECT_EQ(camera->FieldOfView, fieldOfView);
    EXPECT_EQ(battle->GetTransform().Position(), battlePosition);
    EXPECT_TRUE(battle->GetGameObject().ActiveSelf());

    // CacheTransforms takes the current poses as the new start.
    battle->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    view->CacheTransforms();
    // Moved away once more so that the reset has something to undo. The result must be the newly
    // cached (0, 2, 0), not the wake-up pose.
    battle->GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    view->ResetTransform();
    EXPECT_EQ(battle->GetTransform().Position(), Engine::Vector3(0.0f, 2.0f, 0.0f));
}

TEST(CameraView, EmptyListHasNoCurrentCamera) {
    Engine::Runtime runtime;
    // The component is added to a bare object without the scene builder, so its camera list is
    // empty.
    auto* view = Engine::GameObject::Create("view")->AddComponent<CameraView>();
    EXPECT_EQ(view->CurrentCamera(), nullptr);
    EXPECT_EQ(view->GetCamera(GameCameraType::Running), nullptr);
    view->ChangeCamera(GameCameraType::Running); // nothing to switch
    view->SetFollowOffset({1.0f, 1.0f, 1.0f});
    // Here the calls only have to return without failing, and the view must still have no current
    // camera afterwards.
    view->ResetTransform();
    EXPECT_EQ(view->CurrentCamera(), nullptr);
}
