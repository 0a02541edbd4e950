#include "game/content/main/MainScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/bullets/BulletContent.h"
#include "game/content/hero/HeroContent.h"
#include "game/content/hud/CountersContent.h"
#include "game/content/level/LevelContent.h"
#include "game/content/gates/GatesContent.h"
#include "game/content/obstacles/ObstaclesContent.h"
#include "game/content/pickups/PickupsContent.h"
#include "game/content/popups/MonsterPopupsContent.h"
#include "game/content/popups/PopupsContent.h"
#include "game/content/main/CameraRigContent.h"
#include "game/content/monsters_templates/MonsterSceneObjects.h"
#include "game/content/views/CameraView.h"
#include "game/content/views/CanvasTapButton.h"
#include "game/content/views/CanvasView.h"
#include "game/content/hud/HudContent.h"
#include "game/shell/context/GameContext.h"
#include "game/monetization/store/IAPService.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/ui/hud/PowerBarView.h"

namespace Game {

namespace {

// How far in front of the camera the gems end their flight.

Engine::GameObject* BuildCanvas(Engine::Transform& parent) {
    Engine::GameObject* object = Engine::GameObject::Create(MainScene::CanvasName, &parent);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    object->AddComponent<Engine::CanvasScaler>();
    auto* view = object->AddComponent<CanvasView>();
    view->_canvas = Engine::Handle<Engine::Canvas>(canvas);
    view->_rectTransform = Engine::Handle<Engine::RectTransform>(&canvas->GetRectTransform());
    // The tap zone: an invisible full-screen target under every other element of the canvas.
    Engine::GameObject* zone = Engine::GameObject::Create("TapZone", &object->GetTransform());
    auto* image = zone->AddComponent<Engine::Image>();
    image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    Engine::RectTransform& rect = image->GetRectTransform();
    rect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    rect.SetSizeDelta(Engine::Vector2(0.0f));
    view->_button = Engine::Handle<CanvasTapButton>(zone->AddComponent<CanvasTapButton>());
    return object;
}

// The power bar of the bonus chest: a dark frame near the top of the screen with the amber fill
// growing from the left. Neither part takes taps: the charge counts the touches themselves.
void BuildPowerBar(Engine::Transform& canvas) {
    Engine::GameObject* object = Engine::GameObject::Create(MainScene::PowerBarName, &canvas);
    auto* frame = object->AddComponent<Engine::Image>();
    frame->SetColor(Engine::Color{0.08f, 0.10f, 0.20f, 0.75f});
    frame->RaycastTarget = false;
    Engine::RectTransform& rect = frame->GetRectTransform();
    rect.SetAnchors(Engine::Vector2(0.5f, 0.82f), Engine::Vector2(0.5f, 0.82f));
    rect.SetSizeDelta(Engine::Vector2(440.0f, 44.0f));
    Engine::GameObject* fillObject = Engine::GameObject::Create("Fill", &object->GetTransform());
    auto* fill = fillObject->AddComponent<Engine::Image>();
    fill->SetColor(Engine::Color{1.0f, 0.70f, 0.0f, 1.0f});
    fill->Type = Engine::ImageType::Filled;
    fill->Method = Engine::FillMethod::Horizontal;
    fill->FillOrigin = 0;
    fill->RaycastTarget = false;
    fill->SetFillAmount(0.0f);
    Engine::RectTransform& fillRect = fill->GetRectTransform();
    fillRect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    fillRect.SetSizeDelta(Engine::Vector2(-10.0f, -10.0f));
    auto* view = object->AddComponent<PowerBarView>();
    view->_fill = Engine::Handle<Engine::Image>(fill);
    object->SetActive(false);
}

// The popups, in the canvas's popups layer: the monster popups first, so the level popups
// (and the ad loader last of all) lie in front of them.
void BuildPopups(Engine::Transform& layer) {
    MonsterPopupsContent::Build(layer);
    PopupsContent::Build(layer);
    MonsterPopupsContent::BuildPreview(layer);
}

} // namespace

void MainScene::Build(Engine::Scene& scene) {
    Engine::GameObject* root = Engine::GameObject::Create(ContextName, scene);
    auto* settings = root->AddComponent<SettingsContainer>();
    auto* context = root->AddComponent<GameContext>();
    context->_settingsContainer = Engine::Handle<SettingsContainer>(settings);
    // The store lives on its own object, kept across scene loads.
    context->_iapService = Engine::Handle<IAPService>(Engine::GameObject::Create("IAPService", scene)->AddComponent<IAPService>());
    CameraRigContent::Build(root->GetTransform());
    Engine::GameObject* canvas = BuildCanvas(root->GetTransform());
    auto* canvasView = canvas->GetComponent<CanvasView>();
    // The HUD and the canvas's layers around the tap zone; the run counters in the HUD layer.
    HudContent::Build(*canvasView);
    Content::CountersContent::RegisterAssets();
    Content::CountersContent::Build(canvasView->HudLayer()->GetTransform());
    // The hero first: the settings name his clips, and the level's objects read the settings.
    HeroContent::Build(root->GetTransform(), CanvasName);
    Content::PickupsContent::RegisterAssets();
    Content::GatesContent::RegisterAssets();
    Content::ObstaclesContent::RegisterAssets();
    Content::LevelContent::Build(root->GetTransform());
    Content::ObstaclesContent::Build(root->GetTransform());
    BulletContent::BuildPools(root->GetTransform());
    BuildMonsterSceneObjects(root->GetTransform());
    BuildPowerBar(canvasView->HudLayer()->GetTransform());
    BuildPopups(canvasView->PopupsLayer()->GetTransform());
    canvasView->OrderLayers();
}

} // namespace Game
