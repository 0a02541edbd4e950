#include "game/content/main/MainScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/bullets/BulletContent.h"
#include "game/content/hero/HeroContent.h"
#include "game/content/level/LevelContent.h"
#include "game/content/pickups/PickupsContent.h"
#include "game/content/main/CameraRigContent.h"
#include "game/content/monsters_templates/MonsterSceneObjects.h"
#include "game/content/views/CameraView.h"
#include "game/content/views/CanvasTapButton.h"
#include "game/content/views/CanvasView.h"
#include "game/content/hud/HudContent.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/ui/popups/standin/StandInPopupView.h"

namespace Game {

namespace {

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

// The level popups' stand-ins, above everything else on the canvas.
void BuildStandInPopups(Engine::Transform& canvas) {
    StandInPopupView::Build<FailStandInPopupView>("FailPopup", canvas);
    StandInPopupView::Build<MonstersUpgradeStandInPopupView>("MonstersUpgradePopup", canvas);
    StandInPopupView::Build<ReviveStandInPopupView>("RevivePopup", canvas);
    StandInPopupView::Build<WinStandInPopupView>("WinPopup", canvas);
}

} // namespace

void MainScene::Build(Engine::Scene& scene) {
    Engine::GameObject* root = Engine::GameObject::Create(ContextName, scene);
    auto* settings = root->AddComponent<SettingsContainer>();
    auto* context = root->AddComponent<GameContext>();
    context->_settingsContainer = Engine::Handle<SettingsContainer>(settings);
    CameraRigContent::Build(root->GetTransform());
    Engine::GameObject* canvas = BuildCanvas(root->GetTransform());
    // The health bars and the run counters sit right above the tap zone, under everything else.
    Content::HudContent::RegisterAssets();
    Content::HudContent::Build(*canvas->GetComponent<CanvasView>(), canvas->GetTransform());
    // The hero first: the settings name his clips, and the level's objects read the settings.
    HeroContent::Build(root->GetTransform(), CanvasName);
    Content::PickupsContent::RegisterAssets();
    Content::LevelContent::Build(root->GetTransform());
    BulletContent::BuildPools(root->GetTransform());
    BuildMonsterSceneObjects(root->GetTransform());
    BuildStandInPopups(canvas->GetTransform());
}

} // namespace Game
