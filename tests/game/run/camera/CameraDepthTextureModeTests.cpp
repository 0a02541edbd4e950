#include "game/run/camera/CameraDepthTextureMode.h"

#include "engine/app/Runtime.h"
#include "engine/camera/CameraRenderOptions.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(CameraDepthTextureMode, SetsItsCamerasModeOnWakeAndAfterAnEdit) {
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Engine::GameObject* object = Engine::GameObject::Create("camera");
    object->SetActive(false); // the field is set before the component wakes, as in a built scene
    auto* camera = object->AddComponent<Engine::Camera>();
    auto* mode = object->AddComponent<CameraDepthTextureMode>();
    mode->depthTextureMode = Engine::DepthTextureMode::Depth | Engine::DepthTextureMode::DepthNormals;
    object->SetActive(true);
    const Engine::CameraRenderOptions& options = Engine::CameraRenderOptions::Of(*camera);
    EXPECT_TRUE(Engine::HasFlag(options.DepthTextures, Engine::DepthTextureMode::DepthNormals));
    EXPECT_FALSE(Engine::HasFlag(options.DepthTextures, Engine::DepthTextureMode::MotionVectors));

    mode->depthTextureMode = Engine::DepthTextureMode::None;
    mode->Apply();
    EXPECT_EQ(options.DepthTextures, Engine::DepthTextureMode::None);
    EXPECT_EQ(&Engine::CameraRenderOptions::Of(*camera), &options); // one set of options per camera

    // Without a camera on its object there is nothing to set.
    Engine::GameObject::Create("empty")->AddComponent<CameraDepthTextureMode>();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No camera on \"empty\""));
}
