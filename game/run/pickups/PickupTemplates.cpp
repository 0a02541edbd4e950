/*
 * Hands seven pickup prefabs to RegisterTemplate one by one, each with a name, a factory layer and
 * the list for its own view type. One vector passes through all the calls and goes back to the
 * caller.
 */
#include "game/run/pickups/PickupTemplates.h"

#include "game/shell/services/factories/TemplateRegistration.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"

namespace Game {

std::vector<std::shared_ptr<Engine::GameObject>> RegisterPickupTemplates(ObjectsFactory& factory,
                                                                         const PrefabsSettings& prefabs,
                                                                         const PickupLists& lists) {
    using Layer = ObjectsFactory::Layer;
    // Shared by every call below and then returned, so a caller that drops the result gives up
    // these references to the templates.
    std::vector<std::shared_ptr<Engine::GameObject>> held;
    RegisterTemplate(factory, prefabs.VexballEggPrefab, "VexballEggPrefab", Layer::Balls, lists.Balls, held);
    RegisterTemplate(factory, prefabs.GemPrefab, "GemPrefab", Layer::Gems, lists.Gems, held);
    // The layer and the list are separate choices: energies share the Balls layer but fill their
    // own list.
    RegisterTemplate(factory, prefabs.EnergyPrefab, "EnergyPrefab", Layer::Balls, lists.Energies, held);
    RegisterTemplate(factory, prefabs.KeyPrefab, "KeyPrefab", Layer::Keys, lists.Keys, held);
    RegisterTemplate(factory, prefabs.UpgraderPrefab, "UpgraderPrefab", Layer::Balls, lists.Upgraders, held);
    RegisterTemplate(factory, prefabs.DowngraderPrefab, "DowngraderPrefab", Layer::Balls, lists.Downgraders, held);
    RegisterTemplate(factory, prefabs.HealSpherePrefab, "HealSpherePrefab", Layer::Balls, lists.HealSpheres, held);
    return held;
}

} // namespace Game
