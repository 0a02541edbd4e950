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
#include "game/content/offers/limited/LimitedOfferContent.h"
#include "game/content/popups/MonsterPopupsContent.h"
#include "game/content/popups/PopupsContent.h"
#include "game/content/main/CameraRigContent.h"
#include "game/content/monsters_templates/MonsterSceneObjects.h"
#include "game/content/views/CameraView.h"
#include "game/content/views/CanvasTapButton.h"
#include "game/content/views/CanvasView.h"
#include "game/content/hud/HudContent.h"
#include "game/content/hud/LevelWidgetsContent.h"
#include "game/shell/context/GameContext.h"
#include "game/monetization/store/IAPService.h"
#include "game/shell/settings/SettingsContainer.h"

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

// The popups, in the canvas's popups layer: the monster popups and the offer first, so the
// level popups (and the ad loader last of all) lie in front of them.
void BuildPopups(Engine::Transform& layer) {
    MonsterPopupsContent::Build(layer);
    LimitedOfferContent::Build(layer);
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
    // The level's widgets (the transition cover, caption, levels row, power bar, multiplier,
    // hints) in the HUD layer.
    Content::LevelWidgetsContent::Build(canvasView->HudLayer()->GetTransform());
    BuildPopups(canvasView->PopupsLayer()->GetTransform());
    canvasView->OrderLayers();
}

} // namespace Game
