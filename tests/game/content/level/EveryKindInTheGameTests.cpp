// The game as it runs, with its first regular level replaced by the test level "EveryKind" (one
// of every gate, pickup and hazard, built from content/levels/src like every level): the level
// controller builds a view of each kind, every view goes back to its pool at the clearing, and the
// next load takes the same views out again.
#include "engine/scene/GameObject.h"
#include "game/run/gates/ChestGateView.h"
#include "game/run/gates/EvoGateView.h"
#include "game/run/gates/GunGateView.h"
#include "game/run/gates/HealGateView.h"
#include "game/run/gates/MonsterGateView.h"
#include "game/run/obstacles/DamageableWallView.h"
#include "game/run/obstacles/ObstacleKinds.h"
#include "game/run/obstacles/SpikesViews.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "tests/game/content/level/MainLevelScene.h"
#include "tests/game/content/level/RunningGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

// One kind of level view: how many the test level lays, and the views of exactly that type
// under the level root (the shown ones, or all of them with the idle ones).
struct Kind {
    std::string Name;
    size_t Laid;
    std::function<std::vector<const void*>(const Engine::GameObject&, bool withIdle)> Find;
    // The list the type's controllers walk, when the container holds one.
    std::function<size_t()> Listed;
};

template <class T>
Kind KindOf(const char* name, size_t laid, std::shared_ptr<std::vector<T*>> list = nullptr) {
    Kind kind{name, laid, [](const Engine::GameObject& root, bool withIdle) {
                  std::vector<const void*> found;
                  for (T* view : root.GetComponentsInChildren<T>(withIdle))
                      if (typeid(*view) == typeid(T)) found.push_back(view);
                  return found;
              }, nullptr};
    if (list) kind.Listed = [list] { return list->size(); };
    return kind;
}

class EveryKindInTheGame : public RunningGame::Fixture {
protected:
    EveryKindInTheGame() : Fixture("every_kind") {}

    GameContext& Start() {
        GameContext& context = Fixture::Start([](LevelsSettings& levels) { levels.RegularLevels.at(0) = MainLevelScene::ReadLevel("EveryKind"); });
        kinds = {KindOf<MonsterGateView>("MonsterGate", 1, ListOf<MonsterGateView>(context)),
                 KindOf<EvoGateView>("EvoGate", 1, ListOf<EvoGateView>(context)),
                 KindOf<ChestGateView>("ChestGate", 1, ListOf<ChestGateView>(context)),
                 KindOf<GunGateView>("GunGate", 1, ListOf<GunGateView>(context)),
                 KindOf<HealGateView>("HealGate", 1, ListOf<HealGateView>(context)),
                 // The gem and, in the first cycle, the helper gem.
                 KindOf<GemView>("Gem", 2, ListOf<GemView>(context)),
                 KindOf<BallView>("Ball", 1, ListOf<BallView>(context)),
                 KindOf<EnergyView>("Energy", 1, ListOf<EnergyView>(context)),
                 KindOf<KeyView>("Key", 1, ListOf<KeyView>(context)),
                 KindOf<UpgraderView>("Upgrader", 1, ListOf<UpgraderView>(context)),
                 KindOf<DowngraderView>("Downgrader", 1, ListOf<DowngraderView>(context)),
                 KindOf<HealSphereView>("HealSphere", 1, ListOf<HealSphereView>(context)),
                 KindOf<ObstacleAxeView>("Axe", 1),
                 KindOf<ObstacleColumnView>("Column", 1),
                 KindOf<ObstacleHammerView>("Hammer", 1),
                 KindOf<ObstacleRailColumnView>("RailColumn", 1),
                 KindOf<ObstacleRotatorView>("Rotator", 1),
                 KindOf<ObstacleRotatorDoubleView>("RotatorDouble", 1),
                 KindOf<ObstacleSawView>("Saw", 1),
                 KindOf<SpikesSmallView>("SpikesSmall", 1),
                 KindOf<SpikesMediumView>("SpikesMedium", 1),
                 KindOf<SpikesLargeView>("SpikesLarge", 1),
                 KindOf<DamageableWallView>("DamageableWall", 1, ListOf<DamageableWallView>(context))};
        obstacles = context.GetInstance<std::vector<ObstacleView*>>();
        auto factory = context.GetInstance<ObjectsFactory>();
        levelRoot = &factory->GetLayer(ObjectsFactory::Layer::Gates).GetTransform().Parent()->GetGameObject();
        for (auto layer : {ObjectsFactory::Layer::Balls, ObjectsFactory::Layer::Gems, ObjectsFactory::Layer::Keys, ObjectsFactory::Layer::Gates,
                           ObjectsFactory::Layer::Obstacles, ObjectsFactory::Layer::Walls})
            layers.push_back(&factory->GetLayer(layer).GetTransform());
        return context;
    }
    template <class T>
    static std::shared_ptr<std::vector<T*>> ListOf(GameContext& context) {
        return context.GetInstance<std::vector<T*>>();
    }
    int MadeObjects() const {
        int made = 0;
        for (Engine::Transform* layer : layers) made += layer->ChildCount();
        return made;
    }

    std::vector<Kind> kinds;
    std::shared_ptr<std::vector<ObstacleView*>> obstacles;
    Engine::GameObject* levelRoot = nullptr;
    std::vector<Engine::Transform*> layers;
};

TEST_F(EveryKindInTheGame, EveryKindIsBuiltPooledAtTheClearingAndReusedOnTheNextLoad) {
    GameContext& context = Start();
    ASSERT_EQ(probe->Journal.back(), "Loaded");

    // Built: each kind as often as the level lays it, in its controllers' list where it has one.
    std::vector<std::set<const void*>> firstViews;
    size_t laid = 0;
    for (const Kind& kind : kinds) {
        const std::vector<const void*> shown = kind.Find(*levelRoot, false);
        EXPECT_EQ(shown.size(), kind.Laid) << kind.Name;
        EXPECT_EQ(kind.Find(*levelRoot, true).size(), kind.Laid) << kind.Name << ": nothing made but what is shown";
        if (kind.Listed) {
            EXPECT_EQ(kind.Listed(), kind.Laid) << kind.Name;
        }
        firstViews.emplace_back(shown.begin(), shown.end());
        laid += kind.Laid;
    }
    EXPECT_EQ(obstacles->size(), 7u) << "the moving hazards, which the obstacles controller drives";
    const int made = MadeObjects();
    EXPECT_EQ(made, static_cast<int>(laid));

    // The next load: at the clearing nothing is shown and every list is empty; then the same views
    // come back out of their pools, and nothing new is made.
    std::vector<std::string> shownAtClearing, listedAtClearing;
    int madeAtClearing = -1;
    probe->OnCleared = [&] {
        for (const Kind& kind : kinds) {
            if (!kind.Find(*levelRoot, false).empty()) shownAtClearing.push_back(kind.Name);
            if (kind.Listed && kind.Listed() != 0) listedAtClearing.push_back(kind.Name);
        }
        if (!obstacles->empty()) listedAtClearing.push_back("Obstacles");
        madeAtClearing = MadeObjects();
    };
    context.DispatchEvent(LevelEvents::Load);
    WaitFor("Loaded");
    EXPECT_EQ(shownAtClearing, std::vector<std::string>{});
    EXPECT_EQ(listedAtClearing, std::vector<std::string>{});
    EXPECT_EQ(madeAtClearing, made) << "cleared views stay, idle, under their layers";
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::vector<const void*> shown = kinds[i].Find(*levelRoot, false);
        EXPECT_EQ(std::set<const void*>(shown.begin(), shown.end()), firstViews[i]) << kinds[i].Name << ": the same views again";
        if (kinds[i].Listed) {
            EXPECT_EQ(kinds[i].Listed(), kinds[i].Laid) << kinds[i].Name;
        }
    }
    EXPECT_EQ(MadeObjects(), made);
    EXPECT_EQ(obstacles->size(), 7u);
}

} // namespace
