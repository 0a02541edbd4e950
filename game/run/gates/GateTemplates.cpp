#include "game/run/gates/GateTemplates.h"

#include "engine/resources/Resources.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"

#include <stdexcept>
#include <string>

namespace Game {

namespace {

template <class View>
void Register(ObjectsFactory& factory, const TemplateRef& ref, const char* field, std::shared_ptr<std::vector<View*>> list,
              std::vector<std::shared_ptr<Engine::GameObject>>& held) {
    std::shared_ptr<Engine::GameObject> root = ref.IsSet() ? Engine::Resources::Load<Engine::GameObject>(ref.Name) : nullptr;
    View* view = root ? root->GetComponent<View>() : nullptr;
    if (!view) {
        throw std::runtime_error("PrefabsSettings." + std::string(field) + ": the template \"" + ref.Name + "\" has no " +
                                 Engine::TypeOf<View>().Name());
    }
    held.push_back(std::move(root));
    factory.RegisterFactory(*view, ObjectsFactory::Layer::Gates, std::move(list));
}

} // namespace

std::vector<std::shared_ptr<Engine::GameObject>> RegisterGateTemplates(ObjectsFactory& factory, const PrefabsSettings& prefabs,
                                                                       const GateLists& lists) {
    std::vector<std::shared_ptr<Engine::GameObject>> held;
    Register(factory, prefabs.MonsterGatePrefab, "MonsterGatePrefab", lists.MonsterGates, held);
    Register(factory, prefabs.EvoGatePrefab, "EvoGatePrefab", lists.EvoGates, held);
    Register(factory, prefabs.ChestGatePrefab, "ChestGatePrefab", lists.ChestGates, held);
    Register(factory, prefabs.GunGatePrefab, "GunGatePrefab", lists.GunGates, held);
    Register(factory, prefabs.HealGatePrefab, "HealGatePrefab", lists.HealGates, held);
    return held;
}

} // namespace Game
