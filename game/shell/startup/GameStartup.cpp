/*
 * Registers a builder for each of the game's three scenes and hooks the start into the app runner.
 * AddTo hands over the options and the boot step; when that step runs, Boot registers the builders
 * and opens the preloader scene. The builders create their objects in code. What "Main" holds
 * comes from one process-wide slot that is read when the scene is built, so it has to be filled
 * before then.
 */
#include "game/shell/startup/GameStartup.h"

#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/shell/ab/RemoteConfigInitializer.h"
#include "game/shell/startup/Preloader.h"
#include "game/shell/startup/SdkSceneController.h"
#include "game/shell/startup/StartupContext.h"
#include "platform/publisher/consent/ZTConsent.h"
#include "platform/publisher/mediation/ZTMediation.h"
#include "platform/store/SimulatedStore.h"
#include "game/monetization/store/DevelopmentPurchase.h"

#include <stdexcept>

namespace Game {

namespace {

// A function-local static is created on first use, so the slot can be filled even during static
// initialisation. It starts as an empty function.
GameStartup::SceneContent& MainContent() {
    static GameStartup::SceneContent content;
    return content;
}

// Zero offsets pin the edges to the anchors, so the rectangle is exactly the min to max fraction
// of its parent and follows its size.
Engine::RectTransform& Stretch(Engine::GameObject& object, Engine::Vector2 min, Engine::Vector2 max) {
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors(min, max);
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return rect;
}

} // namespace

// Replaces any earlier content; passing an empty function brings back the default StartupContext.
void GameStartup::SetMainSceneContent(SceneContent content) { MainContent() = std::move(content); }

void GameStartup::RegisterScenes() {
    Engine::SceneManager::RegisterScene(PreloaderSceneName, &GameStartup::BuildPreloaderScene);
    Engine::SceneManager::RegisterScene(SdkSceneName, &GameStartup::BuildSdkScene);
    Engine::SceneManager::RegisterScene(MainSceneName, &GameStartup::BuildMainScene);
}

void GameStartup::Boot(Engine::Runtime&, const Engine::AppOptions&) {
    // Comes first because the scene is opened by name, and the name is known only once registered.
    RegisterScenes();
    if (!Engine::SceneManager::LoadScene(PreloaderSceneName))
        throw std::runtime_error("the preloader scene cannot be opened");
}

std::vector<Engine::Option> GameStartup::CommandLineOptions() {
    using namespace Engine::OptionParsers;
    std::vector<Engine::Option> rows = {
        {"--data-dir", Text("DIR"),
         "folder of the player's stored state (default: $CRITTERHOLD_DATA_DIR, else the standard one)"},
        {"--content-dir", Text("DIR"),
         "folder of the game's content (default: $CRITTERHOLD_CONTENT_DIR, else the one beside the executable)"},
    };
    // Each module describes its own options, and its rows follow the game's own in this order.
    for (auto& row : Zentrio::ZTConsent::CommandLineOptions()) rows.push_back(std::move(row));
    for (auto& row : Zentrio::ZTMediation::CommandLineOptions()) rows.push_back(std::move(row));
    for (auto& row : Store::SimulatedStore::CommandLineOptions()) rows.push_back(std::move(row));
    for (auto& row : DevelopmentPurchase::CommandLineOptions()) rows.push_back(std::move(row));
    return rows;
}

// Only registers: no scene is touched until the runner carries out the boot step.
void GameStartup::AddTo(Engine::AppRunner& app) {
    app.AddOptions(CommandLineOptions());
    app.AddBootStep("game start-up", &GameStartup::Boot);
}

void GameStartup::BuildPreloaderScene(Engine::Scene& scene) {
    // A portrait canvas: a dark backdrop and the progress bar near the bottom, all under one
    // group that fades out at the end.
    Engine::GameObject* root = Engine::GameObject::Create("Preloader", scene);
    // The other scenes load additively while this one is up, so a high order keeps it above
    // canvases with a lower one.
    root->AddComponent<Engine::Canvas>()->SortingOrder = 100;
    root->AddComponent<Engine::CanvasScaler>();
    auto* group = root->AddComponent<Engine::CanvasGroup>();

    Engine::GameObject* backdrop = Engine::GameObject::Create("Backdrop", &root->GetTransform());
    Stretch(*backdrop, {0.0f, 0.0f}, {1.0f, 1.0f});
    backdrop->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.11f, 0.09f, 0.2f, 1.0f));

    Engine::GameObject* bar = Engine::GameObject::Create("ProgressBar", &root->GetTransform());
    // 70% of the width and 2% of the height: in a 1000 by 2000 parent the bar is 700 by 40,
    // starting 150 from the left.
    Stretch(*bar, {0.15f, 0.12f}, {0.85f, 0.14f});
    bar->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.25f, 0.22f, 0.38f, 1.0f));
    Engine::GameObject* fill = Engine::GameObject::Create("Fill", &bar->GetTransform());
    // Both x anchors are 0, so the fill starts with no width, at full bar height.
    auto& fillRect = Stretch(*fill, {0.0f, 0.0f}, {0.0f, 1.0f});
    fill->AddComponent<Engine::Image>()->SetColor(Engine::Color(1.0f, 0.78f, 0.2f, 1.0f));
    auto* slider = bar->AddComponent<Engine::Slider>();
    slider->FillRect = &fillRect;
    // The bar only displays progress; the player must not be able to drag it.
    slider->Interactable = false;

    // Attached last, since its view needs the slider and the group created above.
    root->AddComponent<Preloader>()->SetView(slider, group);
}

void GameStartup::BuildSdkScene(Engine::Scene& scene) {
    Engine::GameObject* root = Engine::GameObject::Create("SDK", scene);
    // The publisher kit's remote configuration with the A/B defaults, then the consent wait.
    root->AddComponent<RemoteConfigInitializer>();
    root->AddComponent<SdkSceneController>();
}

void GameStartup::BuildMainScene(Engine::Scene& scene) {
    // An empty function tests false, which leads to the default context below.
    if (const SceneContent& content = MainContent()) {
        content(scene);
        return;
    }
    Engine::GameObject* root = Engine::GameObject::Create("GameContext", scene);
    root->AddComponent<StartupContext>();
}

} // namespace Game
