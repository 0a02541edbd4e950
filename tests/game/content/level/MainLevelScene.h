#pragma once
// The game scene "Main" as the game builds it, initialised, with a level from content/levels laid
// the way the level controller lays one: the level's road copied into the level view and adopted
// by the road service, the main arena at the road's end with its normal mesh, then
// LevelEvents.Loaded for the scenery. Shared by the scene checks and the frame benchmark.
#include "engine/app/Runtime.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/spline/SplineComponent.h"
#include "framework/context/Controller.h"
#include "game/content/main/MainScene.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/LevelView.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/data/LevelData.h"
#include "game/shell/events/LevelEvents.h"
#include "game/ui/hud/LoaderView.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/ArenaSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace MainLevelScene {

inline Game::LevelData ReadLevel(const std::string& name) {
    std::ifstream in(std::filesystem::path(CRITTERHOLD_SOURCE_CONTENT_DIR) / "levels" / (name + ".json"));
    if (!in) throw std::runtime_error("no level file " + name);
    std::ostringstream text;
    text << in.rdbuf();
    Game::LevelData level;
    Engine::FromJsonText(text.str(), level);
    return level;
}

// Hears the first LevelEvents.Loaded of the game's own start-up.
class LoadedProbe : public Corvane::Essence::Controller {
public:
    explicit LoadedProbe(bool* loaded) {
        AddListener(Game::Events::LevelEvents::Loaded, Corvane::Signals::Callback<>([loaded] { *loaded = true; }));
    }
};

inline void WaitForTheFirstLevel(Game::GameContext& context) {
    bool loaded = false;
    auto probe = std::make_shared<LoadedProbe>(&loaded);
    context.RootController().AddController(probe);
    for (int i = 0; i < 600 && !loaded; ++i) Engine::Runtime::Current().RunFrame();
    context.RootController().RemoveController(*probe, true);
    if (!loaded) throw std::runtime_error("the first level did not load");
    // The loader veil of the level's loads fades out before anything looks at the picture.
    auto* veil = context.GetGameObject().GetComponentInChildren<Game::LoaderView>(true);
    for (int i = 0; i < 120 && veil && veil->GetGameObject().ActiveSelf(); ++i) Engine::Runtime::Current().RunFrame();
}

// Lays the named level's road and arena over the level the game has loaded, as a regular level.
inline void LayLevel(Game::GameContext& context, const std::string& levelName) {
    Engine::GameObject* root = &context.GetGameObject();
    const Game::LevelData level = ReadLevel(levelName);
    auto* levelView = root->GetComponentInChildren<Game::LevelView>(true);
    levelView->SetSpline(level.Spline);
    auto road = context.GetInstance<Game::RoadService>();
    road->SetSpline(*levelView->Spline());
    auto* arena = root->GetComponentInChildren<Game::MainArenaView>(true);
    road->TravelToPercent(arena->GetTransform(), 1.0);
    auto arenaSettings = context.GetInstance<Game::ArenaSettings>();
    arena->SetMesh(arenaSettings->NormalArenaMesh.Load());
    arena->SetColliderMesh(arenaSettings->NormalColliderMesh.Load());
    context.GetInstance<Game::GameModel>()->LevelType = Game::LevelType::Regular;
    context.DispatchEvent(Game::Events::LevelEvents::Loaded);
}

// Needs a running Engine::Runtime. The data folder is a fresh one under dataDir.
inline Game::GameContext& Build(const std::filesystem::path& dataDir, const std::string& levelName = "Sample") {
    Game::App::ResetForTests();
    Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Engine::PlayerPrefs::SetDataDirectory(dataDir);

    Game::MainScene::Build(Engine::SceneManager::GetActiveScene());
    Engine::GameObject* root = Engine::GameObject::Find(Game::MainScene::ContextName);
    root->GetComponent<Game::SettingsContainer>()->Load();
    auto& context = *root->GetComponent<Game::GameContext>();
    for (int i = 0; i < 600 && !context.IsInitialized(); ++i) Engine::Runtime::Current().RunFrame();
    if (!context.IsInitialized()) throw std::runtime_error("the game context did not initialise");
    // The game loads its first level by itself; the named level is laid over it once it is in.
    WaitForTheFirstLevel(context);
    LayLevel(context, levelName);
    return context;
}

} // namespace MainLevelScene
