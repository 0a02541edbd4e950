/*
 * Registers each obstacle kind with the objects factory, joining a view type to its prefab
 * setting, a name and a factory layer. Every registration is handed the same list of shared
 * objects, which is returned at the end, so whatever was put there stays alive for as long as the
 * caller keeps it.
 */
#include "game/run/obstacles/ObstacleTemplates.h"

#include "game/run/obstacles/ObstacleKinds.h"
#include "game/run/obstacles/SpikesViews.h"
#include "game/shell/services/factories/TemplateRegistration.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"

namespace Game {

std::vector<std::shared_ptr<Engine::GameObject>> RegisterObstacleTemplates(ObjectsFactory& factory,
                                                                           const PrefabsSettings& prefabs,
                                                                           const ObstacleLists& lists) {
    using Layer = ObjectsFactory::Layer;
    std::vector<std::shared_ptr<Engine::GameObject>> held;
    // The view type, the prefab field and the name have to agree on each line. The name is plain
    // text, so the compiler does not notice when it differs from the field.
    RegisterTemplate<SpikesSmallView>(factory, prefabs.SpikesSmallPrefab, "SpikesSmallPrefab", Layer::Obstacles, nullptr, held);
    RegisterTemplate<SpikesMediumView>(factory, prefabs.SpikesMediumPrefab, "SpikesMediumPrefab", Layer::Obstacles, nullptr, held);
    RegisterTemplate<SpikesLargeView>(factory, prefabs.SpikesLargePrefab, "SpikesLargePrefab", Layer::Obstacles, nullptr, held);
    // The wall is the one kind registered on the walls layer and with a list of its own; the
    // others pass null in that place.
    RegisterTemplate<DamageableWallView>(factory, prefabs.DamageableWallPrefab, "DamageableWallPrefab", Layer::Walls, lists.Walls, held);
    RegisterTemplate<ObstacleAxeView>(factory, prefabs.ObstacleAxePrefab, "ObstacleAxePrefab", Layer::Obstacles, nullptr, held);
    RegisterTemplate<ObstacleColumnView>(factory, prefabs.ObstacleColumnPrefab, "ObstacleColumnPrefab", Layer::Obstacles, nullptr, held);
    RegisterTemplate<ObstacleHammerView>(factory, prefabs.ObstacleHammerPrefab, "ObstacleHammerPrefab", Layer::Obstacles, nullptr, held);
    RegisterTemplate<ObstacleRailColumnView>(factory, prefabs.ObstacleRailColumnPrefab, "ObstacleRailColumnPrefab", Layer::Obstacles,
                                     nullptr, held);
    RegisterTemplate<ObstacleRotatorView>(factory, prefabs.ObstacleRotatorPrefab, "ObstacleRotatorPrefab", Layer::Obstacles, nullptr,
                                  held);
    RegisterTemplate<ObstacleRotatorDoubleView>(factory, prefabs.ObstacleRotatorDoublePrefab, "ObstacleRotatorDoublePrefab",
                                        Layer::Obstacles, nullptr, held);
    RegisterTemplate<ObstacleSawView>(factory, prefabs.ObstacleSawPrefab, "ObstacleSawPrefab", Layer::Obstacles, nullptr, held);
    // The general obstacle list is given to the factory once here, not with each registration.
    factory.SetObstacles(lists.Obstacles);
    return held;
}

} // namespace Game
