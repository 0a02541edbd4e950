/*
 * Hands the gate prefabs to the objects factory, pairing each with the list for its own view type
 * and gathering the loaded templates in one vector for the caller.
 */
#include "game/run/gates/GateTemplates.h"

#include "game/shell/services/factories/TemplateRegistration.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"

namespace Game {

std::vector<std::shared_ptr<Engine::GameObject>> RegisterGateTemplates(ObjectsFactory& factory, const PrefabsSettings& prefabs,
                                                                       const GateLists& lists) {
    constexpr ObjectsFactory::Layer gates = ObjectsFactory::Layer::Gates;
    // Passed to each registration below; dropping the returned vector would release these
    // references while the factory may still need the templates.
    std::vector<std::shared_ptr<Engine::GameObject>> held;
    RegisterTemplate(factory, prefabs.MonsterGatePrefab, "MonsterGatePrefab", gates, lists.MonsterGates, held);
    RegisterTemplate(factory, prefabs.EvoGatePrefab, "EvoGatePrefab", gates, lists.EvoGates, held);
    RegisterTemplate(factory, prefabs.ChestGatePrefab, "ChestGatePrefab", gates, lists.ChestGates, held);
    RegisterTemplate(factory, prefabs.GunGatePrefab, "GunGatePrefab", gates, lists.GunGates, held);
    RegisterTemplate(factory, prefabs.HealGatePrefab, "HealGatePrefab", gates, lists.HealGates, held);
    return held;
}

} // namespace Game
