#include "game/content/main/MainScene.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/content/bullets/BulletContent.h"
#include "game/content/hero/HeroContent.h"
#include "game/content/level/LevelContent.h"
#include "game/content/monsters_templates/MonsterSceneObjects.h"
#include "game/content/views/CameraView.h"
#include "game/content/views/CanvasView.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/settings/SettingsContainer.h"

namespace Game {

namespace {

// Where the cameras stand until the camera states of the run place them: behind and above the
// start of the road, looking down along it.
const Engine::Vector3 DefaultCameraPosition{0.0f, 9.0f, -12.0f};
const Engine::Vector3 DefaultCameraAngles{28.0f, 0.0f, 0.0f};

void BuildCameraRig(Engine::Transform& parent) {
    Engine::GameObject* rig = Engine::GameObject::Create(MainScene::CameraViewName, &parent);
    // Built inactive, so that the view wakes with its fields set.
    rig->SetActive(false);

    Engine::GameObject* pointer = Engine::GameObject::Create("Pointer", &rig->GetTransform());

    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera", &rig->GetTransform());
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition(DefaultCameraPosition);
    cameraObject->GetTransform().SetEulerAngles(DefaultCameraAngles);
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    cameraObject->AddComponent<Engine::CameraBrain>();

    std::vector<Engine::Handle<Engine::VirtualCamera>> cameras;
    for (const auto& entry : GameEnumEntries(GameCameraType{})) {
        Engine::GameObject* object = Engine::GameObject::Create("CM " + std::string(entry.Name), &rig->GetTransform());
        object->GetTransform().SetPosition(DefaultCameraPosition);
        object->GetTransform().SetEulerAngles(DefaultCameraAngles);
        auto* virtualCamera = object->AddComponent<Engine::VirtualCamera>();
        virtualCamera->Priority = entry.Value == GameCameraType::Idle ? CameraView::HighPriority : CameraView::LowPriority;
        virtualCamera->FieldOfView = camera->FieldOfView;
        if (entry.Value == GameCameraType::Running || entry.Value == GameCameraType::RunningBattle) {
            virtualCamera->Follow = Engine::Handle<Engine::Transform>(&pointer->GetTransform());
            virtualCamera->Body.FollowOffset = DefaultCameraPosition;
        }
        cameras.emplace_back(virtualCamera);
    }

    auto* view = rig->AddComponent<CameraView>();
    view->_pointer = Engine::Handle<Engine::Transform>(&pointer->GetTransform());
    view->_camera = Engine::Handle<Engine::Camera>(camera);
    view->_cameras = std::move(cameras);
    rig->SetActive(true);
}

void BuildCanvas(Engine::Transform& parent) {
    Engine::GameObject* object = Engine::GameObject::Create(MainScene::CanvasName, &parent);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    object->AddComponent<Engine::CanvasScaler>();
    auto* view = object->AddComponent<CanvasView>();
    view->_canvas = Engine::Handle<Engine::Canvas>(canvas);
    view->_rectTransform = Engine::Handle<Engine::RectTransform>(&canvas->GetRectTransform());
}

} // namespace

void MainScene::Build(Engine::Scene& scene) {
    Engine::GameObject* root = Engine::GameObject::Create(ContextName, scene);
    auto* settings = root->AddComponent<SettingsContainer>();
    auto* context = root->AddComponent<GameContext>();
    context->_settingsContainer = Engine::Handle<SettingsContainer>(settings);
    BuildCameraRig(root->GetTransform());
    BuildCanvas(root->GetTransform());
    BulletContent::BuildPools(root->GetTransform());
    BuildMonsterSceneObjects(root->GetTransform());
    Content::LevelContent::Build(root->GetTransform());
    HeroContent::Build(root->GetTransform(), CanvasName);
}

} // namespace Game
