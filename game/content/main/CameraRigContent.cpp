#include "game/content/main/CameraRigContent.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/main/MainScene.h"
#include "game/content/views/CameraView.h"
#include "game/run/camera/CameraDepthTextureMode.h"

#include <array>
#include <string>

namespace Game {

namespace {

using Engine::CameraBlendStyle;
using Engine::Vector3;

// One camera state's shot: where the camera stands in the pointer's yaw frame (x right, y up,
// z along the road), the height above the pointer it looks at, where that point sits on the
// screen, the lens, and the blend that brings the shot in.
struct Shot {
    GameCameraType Type;
    Vector3 Offset;
    float LookHeight;
    float ScreenY;
    float FieldOfView;
    CameraBlendStyle BlendStyle;
    float BlendTime;
};

// The running camera's offset is the camera settings' follow offset, written by the controller;
// the value here only serves until the first reset.
constexpr std::array<Shot, 18> Shots{{
    {GameCameraType::Idle, {0.0f, 6.0f, -8.0f}, 1.0f, 0.40f, 55.0f, CameraBlendStyle::EaseInOut, 0.6f},
    {GameCameraType::Running, {0.0f, 7.0f, -9.0f}, 1.0f, 0.36f, 60.0f, CameraBlendStyle::EaseInOut, 1.0f},
    {GameCameraType::Battle, {0.0f, 9.0f, -13.0f}, 0.0f, 0.45f, 55.0f, CameraBlendStyle::EaseInOut, 1.2f},
    {GameCameraType::PowerKick, {-3.0f, 2.5f, -6.0f}, 1.2f, 0.45f, 55.0f, CameraBlendStyle::EaseInOut, 0.5f},
    {GameCameraType::Flying, {0.0f, 6.0f, -14.0f}, 2.0f, 0.50f, 60.0f, CameraBlendStyle::EaseInOut, 0.8f},
    {GameCameraType::Wall, {3.0f, 4.0f, -8.0f}, 1.5f, 0.50f, 60.0f, CameraBlendStyle::EaseInOut, 0.5f},
    {GameCameraType::Failed, {1.5f, 2.2f, -4.5f}, 0.8f, 0.50f, 50.0f, CameraBlendStyle::EaseInOut, 0.6f},
    {GameCameraType::Chest, {0.0f, 6.0f, -9.0f}, 1.0f, 0.45f, 55.0f, CameraBlendStyle::EaseInOut, 1.0f},
    {GameCameraType::ChestOpened, {2.5f, 3.5f, -6.0f}, 1.0f, 0.45f, 50.0f, CameraBlendStyle::EaseInOut, 0.8f},
    {GameCameraType::Character, {0.0f, 1.6f, 4.2f}, 1.1f, 0.50f, 40.0f, CameraBlendStyle::EaseInOut, 0.6f},
    {GameCameraType::CharacterTablet, {0.0f, 1.8f, 5.5f}, 1.1f, 0.50f, 46.0f, CameraBlendStyle::EaseInOut, 0.6f},
    {GameCameraType::BigBoss, {0.0f, 7.0f, -14.0f}, 2.0f, 0.45f, 60.0f, CameraBlendStyle::EaseInOut, 1.0f},
    {GameCameraType::BigBossMiddle, {6.0f, 4.0f, -6.0f}, 2.0f, 0.50f, 55.0f, CameraBlendStyle::EaseInOut, 1.0f},
    {GameCameraType::BigBossFinish, {0.0f, 5.0f, 10.0f}, 2.0f, 0.50f, 55.0f, CameraBlendStyle::EaseInOut, 1.2f},
    {GameCameraType::MonstersUpgrade, {0.0f, 4.5f, -7.0f}, 0.8f, 0.45f, 50.0f, CameraBlendStyle::EaseInOut, 0.8f},
    {GameCameraType::GymBattle, {0.0f, 8.0f, -11.5f}, 0.0f, 0.45f, 55.0f, CameraBlendStyle::EaseInOut, 1.0f},
    {GameCameraType::RunningBattle, {0.0f, 8.0f, -10.5f}, 1.0f, 0.40f, 60.0f, CameraBlendStyle::EaseInOut, 1.0f},
    {GameCameraType::WinBattle, {0.0f, 3.5f, 7.5f}, 1.0f, 0.45f, 50.0f, CameraBlendStyle::EaseInOut, 1.2f},
}};

constexpr bool ShotsAreInTypeOrder() {
    for (size_t i = 0; i < Shots.size(); ++i)
        if (GameCameraTypeExtensions::ToInt(Shots[i].Type) != static_cast<int>(i)) return false;
    return true;
}
static_assert(ShotsAreInTypeOrder(), "the camera view finds a state's camera at the state's value");

// The camera starts where the idle shot puts it over the road start, so the first frame before
// the brain's first update already looks down the road.
void PlaceAtIdle(Engine::Transform& transform) {
    const Shot& idle = Shots[0];
    transform.SetPosition(idle.Offset);
    transform.SetRotation(Engine::Rotation::LookRotation(Vector3(0.0f, idle.LookHeight, 0.0f) - idle.Offset));
}

void BuildImpulseSource(Engine::GameObject& rig) {
    auto* source = rig.AddComponent<Engine::ImpulseSource>();
    // A short sharp rise and a soft fall: a thump, not a wobble. The presets set the gains and
    // the sustain and decay times per moment.
    source->Definition.TimeEnvelope.AttackTime = 0.03f;
    source->Definition.TimeEnvelope.AttackShape = Engine::EnvelopeShape::Linear;
    source->Definition.TimeEnvelope.DecayShape = Engine::EnvelopeShape::Smooth;
    source->DefaultVelocity = Vector3(0.15f, 0.35f, 0.0f);
}

} // namespace

void CameraRigContent::Build(Engine::Transform& parent) {
    Engine::GameObject* rig = Engine::GameObject::Create(MainScene::CameraViewName, &parent);
    // Built inactive, so that the view wakes with its fields set.
    rig->SetActive(false);

    Engine::GameObject* pointer = Engine::GameObject::Create(PointerName, &rig->GetTransform());
    const Engine::Handle<Engine::Transform> pointerHandle(&pointer->GetTransform());

    Engine::GameObject* cameraObject = Engine::GameObject::Create(CameraName, &rig->GetTransform());
    cameraObject->SetTag("MainCamera");
    PlaceAtIdle(cameraObject->GetTransform());
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->FieldOfView = Shots[0].FieldOfView;
    auto* brain = cameraObject->AddComponent<Engine::CameraBrain>();
    brain->DefaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
    // The water and particle shaders fade against the scene's depth.
    cameraObject->AddComponent<CameraDepthTextureMode>()->depthTextureMode = Engine::DepthTextureMode::Depth;

    std::vector<Engine::Handle<Engine::VirtualCamera>> cameras;
    for (const Shot& shot : Shots) {
        Engine::GameObject* object = Engine::GameObject::Create("CM " + ToString(shot.Type), &rig->GetTransform());
        PlaceAtIdle(object->GetTransform());
        auto* virtualCamera = object->AddComponent<Engine::VirtualCamera>();
        virtualCamera->Priority = shot.Type == GameCameraType::Idle ? CameraView::HighPriority : CameraView::LowPriority;
        virtualCamera->Follow = pointerHandle;
        virtualCamera->LookAt = pointerHandle;
        virtualCamera->Body.FollowOffset = shot.Offset;
        virtualCamera->Body.Binding = Engine::FollowBinding::LockToTargetWithWorldUp;
        virtualCamera->Aim = Engine::CameraAim::LookAtTarget;
        virtualCamera->LookAtOffset = Vector3(0.0f, shot.LookHeight, 0.0f);
        virtualCamera->ScreenY = shot.ScreenY;
        virtualCamera->FieldOfView = shot.FieldOfView;
        virtualCamera->UseCustomBlend = true;
        virtualCamera->CustomBlend = {shot.BlendStyle, shot.BlendTime};
        cameras.emplace_back(virtualCamera);
    }

    BuildImpulseSource(*rig);

    auto* view = rig->AddComponent<CameraView>();
    view->_pointer = pointerHandle;
    view->_camera = Engine::Handle<Engine::Camera>(camera);
    view->_cameras = std::move(cameras);
    rig->SetActive(true);
}

} // namespace Game
