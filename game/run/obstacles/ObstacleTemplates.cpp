#include "game/run/obstacles/ObstacleTemplates.h"

#include "engine/resources/Resources.h"
#include "game/run/obstacles/ObstacleKinds.h"
#include "game/run/obstacles/SpikesViews.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"

#include <stdexcept>
#include <string>

namespace Game {

namespace {

template <class View>
void Register(ObjectsFactory& factory, const TemplateRef& ref, const char* field, ObjectsFactory::Layer layer,
              std::shared_ptr<std::vector<View*>> list, std::vector<std::shared_ptr<Engine::GameObject>>& held) {
    std::shared_ptr<Engine::GameObject> root = ref.IsSet() ? Engine::Resources::Load<Engine::GameObject>(ref.Name) : nullptr;
    View* view = root ? root->GetComponent<View>() : nullptr;
    if (!view) {
        throw std::runtime_error("PrefabsSettings." + std::string(field) + ": the template \"" + ref.Name + "\" has no " +
                                 Engine::TypeOf<View>().Name());
    }
    held.push_back(std::move(root));
    factory.RegisterFactory(*view, layer, std::move(list));
}

} // namespace

std::vector<std::shared_ptr<Engine::GameObject>> RegisterObstacleTemplates(ObjectsFactory& factory,
                                                                           const PrefabsSettings& prefabs,
                                                                           const ObstacleLists& lists) {
    using Layer = ObjectsFactory::Layer;
    std::vector<std::shared_ptr<Engine::GameObject>> held;
    Register<SpikesSmallView>(factory, prefabs.SpikesSmallPrefab, "SpikesSmallPrefab", Layer::Obstacles, nullptr, held);
    Register<SpikesMediumView>(factory, prefabs.SpikesMediumPrefab, "SpikesMediumPrefab", Layer::Obstacles, nullptr, held);
    Register<SpikesLargeView>(factory, prefabs.SpikesLargePrefab, "SpikesLargePrefab", Layer::Obstacles, nullptr, held);
    Register<DamageableWallView>(factory, prefabs.DamageableWallPrefab, "DamageableWallPrefab", Layer::Walls, lists.Walls, held);
    Register<ObstacleAxeView>(factory, prefabs.ObstacleAxePrefab, "ObstacleAxePrefab", Layer::Obstacles, nullptr, held);
    Register<ObstacleColumnView>(factory, prefabs.ObstacleColumnPrefab, "ObstacleColumnPrefab", Layer::Obstacles, nullptr, held);
    Register<ObstacleHammerView>(factory, prefabs.ObstacleHammerPrefab, "ObstacleHammerPrefab", Layer::Obstacles, nullptr, held);
    Register<ObstacleRailColumnView>(factory, prefabs.ObstacleRailColumnPrefab, "ObstacleRailColumnPrefab", Layer::Obstacles,
                                     nullptr, held);
    Register<ObstacleRotatorView>(factory, prefabs.ObstacleRotatorPrefab, "ObstacleRotatorPrefab", Layer::Obstacles, nullptr,
                                  held);
    Register<ObstacleRotatorDoubleView>(factory, prefabs.ObstacleRotatorDoublePrefab, "ObstacleRotatorDoublePrefab",
                                        Layer::Obstacles, nullptr, held);
    Register<ObstacleSawView>(factory, prefabs.ObstacleSawPrefab, "ObstacleSawPrefab", Layer::Obstacles, nullptr, held);
    factory.SetObstacles(lists.Obstacles);
    return held;
}

} // namespace Game
