#include "game/run/pickups/PickupTemplates.h"

#include "engine/resources/Resources.h"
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

std::vector<std::shared_ptr<Engine::GameObject>> RegisterPickupTemplates(ObjectsFactory& factory,
                                                                         const PrefabsSettings& prefabs,
                                                                         const PickupLists& lists) {
    using Layer = ObjectsFactory::Layer;
    std::vector<std::shared_ptr<Engine::GameObject>> held;
    Register(factory, prefabs.VexballEggPrefab, "VexballEggPrefab", Layer::Balls, lists.Balls, held);
    Register(factory, prefabs.GemPrefab, "GemPrefab", Layer::Gems, lists.Gems, held);
    Register(factory, prefabs.EnergyPrefab, "EnergyPrefab", Layer::Balls, lists.Energies, held);
    Register(factory, prefabs.KeyPrefab, "KeyPrefab", Layer::Keys, lists.Keys, held);
    Register(factory, prefabs.UpgraderPrefab, "UpgraderPrefab", Layer::Balls, lists.Upgraders, held);
    Register(factory, prefabs.DowngraderPrefab, "DowngraderPrefab", Layer::Balls, lists.Downgraders, held);
    Register(factory, prefabs.HealSpherePrefab, "HealSpherePrefab", Layer::Balls, lists.HealSpheres, held);
    return held;
}

} // namespace Game
