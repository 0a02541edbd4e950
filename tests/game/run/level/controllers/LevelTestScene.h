/*
 * Scene's constructor prepares everything a level test needs, in order of dependency: directories,
 * then settings, then views, then the factory and the services that take them. The services and
 * lists are shared pointers, so a test can give a controller the same instance that it later
 * changes or inspects. FakeLevels answers level queries from plain fields, FakeLoader completes
 * loads without touching an asset, and Journal turns dispatched events into text in the order they
 * arrive. The context is left uninitialized: a test adds its own controllers, initializes the
 * context and only then dispatches events.
 */
#pragma once
// The level's scene for the level controllers, built in the test: the road root with its spline,
// the main arena with its centre and finisher point, the placeholders, the objects factory with
// a template of the finisher block, the authored settings, and a bare context that the test
// hangs its controllers under. Events the controllers send are written into one journal.
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComponent.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/context/ContextBase.h"
#include "tests/game/support/BareContext.h"
#include "engine/physics/BoxCollider.h"
#include "game/run/gates/ChestGateView.h"
#include "game/run/gates/EvoGateView.h"
#include "game/run/gates/GunGateView.h"
#include "game/run/gates/HealGateView.h"
#include "game/run/gates/MonsterGateView.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/LevelView.h"
#include "game/run/level/PlaceholderViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/run/obstacles/ObstacleView.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/data/MonsterRecords.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/GymLevelSettings.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonstersStateModel.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LevelTest {

using Context = TestSupport::BareContext;

// One level type and one level, whatever the number.
class FakeLevels : public Game::ILevelsService {
public:
    Game::LevelType Type = Game::LevelType::Regular;
    // GetLevelData returns a reference to this field, so an edit made after construction is seen
    // by whoever still holds that reference.
    Game::LevelData Data;
    // Counts the calls, so a test can tell one initialization from two.
    int Initialized = 0;

    void Initialize() override { ++Initialized; }
    Game::LevelType GetLevelType(int) const override { return Type; }
    // The number comes back unchanged, with no wrapping at a last level: level 7 has index 7 for
    // either type asked about.
    int GetLevelIndex(int level, Game::LevelType) const override { return level; }
    const Game::LevelData& GetLevelData(int) const override { return Data; }
    // One answer for every level and type. It is independent of GetRegularLevelsCycle, which stays
    // 0 even when a test sets this to false.
    bool FirstCycle = true;
    bool IsFirstCycle(int, Game::LevelType) const override { return FirstCycle; }
    int GetRegularLevelsCycle() const override { return 0; }
};

// Records each load in the journal; the load takes one frame.
class FakeLoader : public Game::IAssetsLoader {
public:
    explicit FakeLoader(std::vector<std::string>* journal) : _journal(journal) {}
    // Forwards to the list overload, so a single asset is journaled as "load 1".
    Engine::Routine Load(Game::ILoadableAsset& asset) override { return Load(std::vector<Game::ILoadableAsset*>{&asset}); }
    // This is a plain function, not a coroutine, so the journal entry is written at the call
    // itself and only the returned routine waits. Three assets give "load 3"; the assets are
    // counted and never used.
    Engine::Routine Load(std::vector<Game::ILoadableAsset*> assets) override {
        _journal->push_back("load " + std::to_string(assets.size()));
        return OneFrame();
    }

private:
    // Static and without parameters, so the suspended routine holds no pointer to the loader or to
    // the assets.
    static Engine::Routine OneFrame() {
        Engine::NextFrame frame;
        co_await frame;
    }
    std::vector<std::string>* _journal;
};

class Journal : public Corvane::Essence::Controller {
public:
    // Both vectors stay the caller's. The callbacks keep the raw pointers, so the vectors must
    // outlive every dispatch that can reach this controller.
    Journal(std::vector<std::string>* journal, std::vector<Game::MonsterSpawnData>* good) : _journal(journal) {
        using namespace Game::Events;
        // Each pair stores its name as a const char*, which gives all four pairs one type although
        // the names differ in length; the braced list needs that.
        for (auto [event, name] : {std::pair{&LevelEvents::Clear, "Clear"}, std::pair{&LevelEvents::Cleared, "Cleared"},
                                   std::pair{&LevelEvents::PreLoaded, "PreLoaded"}, std::pair{&LevelEvents::Loaded, "Loaded"}}) {
            // The callback runs long after this iteration has ended, so it captures its own copy
            // of the name.
            std::string text = name;
            AddListener(*event, Corvane::Signals::Callback<>([this, text] { _journal->push_back(text); }));
        }
        // Only the moment of the request is recorded; the team data is ignored.
        AddListener(MonsterEvents::SpawnBadMonsters,
                    Corvane::Signals::Callback<const Game::BadMonstersTeamData&>([this](const Game::BadMonstersTeamData&) {
                        _journal->push_back("bad team");
                    }));
        // The journal keeps the place among the other events and the second vector keeps the full
        // data, so the first "good" entry belongs to element 0, the next to element 1.
        AddListener(MonsterEvents::SpawnGoodMonster,
                    Corvane::Signals::Callback<const Game::MonsterSpawnData&>([this, good](const Game::MonsterSpawnData& data) {
                        _journal->push_back("good " + Game::ToString(data.Type));
                        good->push_back(data);
                    }));
    }

private:
    std::vector<std::string>* _journal;
};

class Scene {
public:
    Scene() {
        // Both directories are set before the settings load and before any service exists, so
        // nothing built here runs with other paths.
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        // The process id keeps test processes that run side by side out of each other's folder.
        // Scenes built one after another in one process reuse the same path, which the destructor
        // has emptied in between.
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_level_ctrl_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        // A fixed step makes a frame last the same on any machine: 60 calls of RunFrame are one
        // second.
        runtime.SetFrameDelta(1.0 / 60.0);
        settings = Engine::GameObject::Create("settings")->AddComponent<Game::SettingsContainer>();
        settings->Load();

        Engine::GameObject* level = Engine::GameObject::Create("Level");
        levelView = level->AddComponent<Game::LevelView>();
        auto* spline = Engine::GameObject::Create("Road", &level->GetTransform())->AddComponent<Engine::SplineComponent>();
        levelView->_spline = Engine::Handle<Engine::SplineComponent>(spline);
        levels->Data.Name = "Straight";
        // A straight line along z from the origin makes the distance along the road equal to z, so
        // expected values can be read off positions. It is stored only in the level data here; the
        // component on the road object does not receive it until a test sets it.
        levels->Data.Spline = Engine::Spline(Engine::SplineType::Linear, 10,
                                             {Engine::SplinePoint(Engine::Vector3(0.0f)),
                                              Engine::SplinePoint(Engine::Vector3(0.0f, 0.0f, 100.0f))});

        Engine::GameObject* arena = Engine::GameObject::Create("MainArena");
        mainArena = arena->AddComponent<Game::MainArenaView>();
        Engine::GameObject* center = Engine::GameObject::Create("Center", &arena->GetTransform());
        // A local offset, like the finisher point's 10 below, so both points follow the arena.
        // With the arena moved to z = 100 they would lie at 103 and 110.
        center->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 3.0f));
        mainArena->_centerTransform = Engine::Handle<Engine::Transform>(&center->GetTransform());
        Engine::GameObject* finisher = Engine::GameObject::Create("FinisherPoint", &arena->GetTransform());
        finisher->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 10.0f));
        mainArena->_finisherPoint = Engine::Handle<Engine::Transform>(&finisher->GetTransform());
        Engine::GameObject* stadium = Engine::GameObject::Create("Stadium", &arena->GetTransform());
        mainArena->_stadium = Engine::Handle<Engine::GameObject>(stadium);

        skin = Engine::GameObject::Create("Skin")->AddComponent<Game::SkinPlaceholderView>();
        letter = Engine::GameObject::Create("Letter")->AddComponent<Game::LetterPlaceholderView>();

        factory = std::make_shared<Game::ObjectsFactory>(level->GetTransform());
        Engine::GameObject* block = Engine::GameObject::Create("InfiniteSegment");
        // Switched off before the view is attached, so the view is never added to an active
        // object.
        block->SetActive(false);
        factory->RegisterFactory(*block->AddComponent<Game::InfiniteRoadSegmentView>(), Game::ObjectsFactory::Layer::Finisher);
        // Bare gates: a trigger box on the root (the monster gate looks there for its monster).
        RegisterGate<Game::MonsterGateView>("MonsterGate", monsterGates);
        // The view type is written out and must match the element type of the list, so a gate
        // paired with the wrong list does not compile.
        RegisterGate<Game::EvoGateView>("EvoGate", evoGates);
        RegisterGate<Game::ChestGateView>("ChestGate", chestGates);
        RegisterGate<Game::GunGateView>("GunGate", gunGates);
        RegisterGate<Game::HealGateView>("HealGate", healGates);

        // The model and the levels are the same instances the tests change, while the state model
        // is created in place and no member of the scene keeps it.
        monsters = std::make_shared<Game::MonstersService>(settings->Get<Game::MonstersServiceSettings>(), model,
                                                           std::make_shared<Game::MonstersStateModel>(), levels,
                                                           settings->Get<Game::GymLevelSettings>());
        context = Engine::GameObject::Create("context")->AddComponent<Context>();
        // The journal controller receives the addresses of this scene's own members, so a copied
        // scene would still write into the first one.
        context->Add(std::make_shared<Journal>(&journal, &good));
    }
    // This body runs before the members are destroyed, so the folder goes while the runtime is
    // still alive.
    ~Scene() { std::filesystem::remove_all(dataDir); }

    template <class View>
    void RegisterGate(const char* name, std::shared_ptr<std::vector<View*>> list) {
        // The order matters: the object is inactive first, then gets its trigger box, then its
        // view, so the view finds the box already there.
        Engine::GameObject* gate = Engine::GameObject::Create(name);
        gate->SetActive(false);
        gate->AddComponent<Engine::BoxCollider>()->SetTrigger(true);
        factory->RegisterFactory(*gate->AddComponent<View>(), Game::ObjectsFactory::Layer::Gates, list);
    }

    std::filesystem::path dataDir;
    // Constructed with the members, before the constructor body creates its first object.
    Engine::Runtime runtime;
    Game::SettingsContainer* settings = nullptr;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<FakeLevels> levels = std::make_shared<FakeLevels>();
    std::shared_ptr<Game::RoadService> road = std::make_shared<Game::RoadService>();
    std::shared_ptr<Game::ObjectsFactory> factory;
    std::shared_ptr<Game::MonstersService> monsters;
    // Starts empty and is filled by the tests. Whoever shares the pointer also sees obstacles
    // added later.
    std::shared_ptr<std::vector<Game::ObstacleView*>> obstacles = std::make_shared<std::vector<Game::ObstacleView*>>();
    std::shared_ptr<std::vector<Game::MonsterGateView*>> monsterGates = std::make_shared<std::vector<Game::MonsterGateView*>>();
    std::shared_ptr<std::vector<Game::EvoGateView*>> evoGates = std::make_shared<std::vector<Game::EvoGateView*>>();
    std::shared_ptr<std::vector<Game::ChestGateView*>> chestGates = std::make_shared<std::vector<Game::ChestGateView*>>();
    std::shared_ptr<std::vector<Game::GunGateView*>> gunGates = std::make_shared<std::vector<Game::GunGateView*>>();
    std::shared_ptr<std::vector<Game::HealGateView*>> healGates = std::make_shared<std::vector<Game::HealGateView*>>();
    // These raw pointers refer to components of scene objects; the scene neither owns nor deletes
    // them.
    Game::LevelView* levelView = nullptr;
    Game::MainArenaView* mainArena = nullptr;
    Game::SkinPlaceholderView* skin = nullptr;
    Game::LetterPlaceholderView* letter = nullptr;
    Context* context = nullptr;
    std::vector<std::string> journal;
    std::vector<Game::MonsterSpawnData> good;
};

} // namespace LevelTest
