/*
 * Builds the scene that the monster benchmarks run in and counts the objects under its two team
 * layers. The constructor works in a fixed order: settings are loaded, content is registered from
 * them, the first designs start their load routines on one host, frames run while those routines
 * finish, and the factory is made last over the team roots.
 */
#include "bench/game/run/monsters/MonsterBenchScene.h"

#include "engine/app/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/content/hero/HeroContent.h"
#include "game/content/monsters_templates/MonsterContentRegistrar.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"

#include <algorithm>
#include <stdexcept>

namespace Bench {

namespace {

// Runs one asset's load routine on its own host, as the level's loader does.
class AssetLoader : public Engine::Behaviour<AssetLoader> {
public:
    void Load(Game::ILoadableAsset& asset) { StartCoroutine(asset.LoadAsync()); }
};

// Bounds the wait for all the assets together, so a load that never finishes cannot hang the
// benchmark.
constexpr int MaxLoadFrames = 30;

// Counts the object itself plus its descendants: a root with two children, one of which has a
// child, gives 4.
size_t CountObjects(const Engine::GameObject& object) {
    size_t count = 1;
    for (const auto& child : object.Children()) count += CountObjects(*child);
    return count;
}

} // namespace

MonsterBenchScene::MonsterBenchScene(Engine::Runtime& runtime, size_t designs) {
    Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    _root = Engine::GameObject::Create("Main");
    auto* settings = _root->AddComponent<Game::SettingsContainer>();
    Game::HeroContent::RegisterAssets(); // the settings name the hero's clips, as in the game
    settings->Load();
    Game::MonsterContentRegistrar::Register(*settings);
    _monsters = settings->Get<Game::MonstersSettings>();
    auto projectiles = settings->Get<Game::ProjectilesSettings>();
    auto orbs = settings->Get<Game::OrbsSettings>();
    if (!_monsters || !projectiles || !orbs) throw std::runtime_error("the monster settings are missing");
    _monsters->Initialize(false);

    auto* loader = Engine::GameObject::Create("Loader", &_root->GetTransform())->AddComponent<AssetLoader>();
    std::vector<Game::ILoadableAsset*> assets;
    for (const auto& design : _monsters->Data()) {
        // Tested before adding, so 10 designs give types 0 to 9; a shorter list gives fewer types,
        // and callers index by position.
        if (_types.size() == designs) break;
        _types.push_back(design->Type);
        for (Game::ILoadableAsset* asset : design->GetLoadableAssets()) {
            assets.push_back(asset);
            loader->Load(*asset);
        }
    }
    for (int frame = 0; frame < MaxLoadFrames; ++frame) {
        // Checked before each frame, so assets that are already loaded, or an empty list, cost no
        // frame.
        if (std::all_of(assets.begin(), assets.end(), [](Game::ILoadableAsset* asset) { return asset->IsLoaded(); })) break;
        runtime.RunFrame();
    }

    Engine::GameObject* monstersRoot = Engine::GameObject::Create("Monsters", &_root->GetTransform());
    auto* bad = Engine::GameObject::Create("MonstersBad", &monstersRoot->GetTransform())->AddComponent<Game::MonstersBadView>();
    auto* level = Engine::GameObject::Create("Level", &monstersRoot->GetTransform())->AddComponent<Game::LevelView>();
    _factory = std::make_unique<Game::MonstersFactory>(*level, *bad, _monsters, projectiles, orbs);
}

size_t MonsterBenchScene::MonsterObjects() const {
    // Both layer objects are included, so the result is never zero; compare two counts to see what
    // was made between them.
    return CountObjects(_factory->GoodLayer()->GetGameObject()) + CountObjects(_factory->BadLayer()->GetGameObject());
}

} // namespace Bench
