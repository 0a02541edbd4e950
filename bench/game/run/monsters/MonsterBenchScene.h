#pragma once
// The monsters of the run benchmarks as the game makes them: the settings loaded by the game's
// settings container from the content folder, the monster content registered from them, each
// design's assets loaded by its own load routines, and the real monsters factory over a root for
// the enemy team. Made inside a runtime, which it steps while the assets load.
#include "game/run/monsters/MonstersFactory.h"
#include "game/shell/data/MonsterEnums.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Runtime;
} // namespace Engine

namespace Game {
class MonstersBadView;
class SettingsContainer;
} // namespace Game

namespace Bench {

class MonsterBenchScene {
public:
    // The first `designs` designs of the monster list, their assets loaded.
    MonsterBenchScene(Engine::Runtime& runtime, size_t designs);

    Engine::GameObject& Root() const { return *_root; }
    Game::MonstersFactory& Factory() const { return *_factory; }
    const std::vector<Game::MonsterType>& Types() const { return _types; }
    const Game::MonstersSettings& Monsters() const { return *_monsters; }
    // Scene objects under the squad's and the enemy team's roots (every monster's whole tree).
    size_t MonsterObjects() const;

private:
    Engine::GameObject* _root = nullptr;
    std::shared_ptr<Game::MonstersSettings> _monsters;
    std::unique_ptr<Game::MonstersFactory> _factory;
    std::vector<Game::MonsterType> _types;
};

} // namespace Bench
