#include "game/run/level/LevelTemplates.h"

#include "engine/resources/Resources.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"

#include <stdexcept>

namespace Game {

namespace {

template <class View>
View& LoadTemplate(const TemplateRef& ref, const char* field, std::vector<std::shared_ptr<Engine::GameObject>>& held) {
    std::shared_ptr<Engine::GameObject> root = ref.IsSet() ? Engine::Resources::Load<Engine::GameObject>(ref.Name) : nullptr;
    View* view = root ? root->GetComponent<View>() : nullptr;
    if (!view) {
        throw std::runtime_error("PrefabsSettings." + std::string(field) + ": the template \"" + ref.Name + "\" has no " +
                                 Engine::TypeOf<View>().Name());
    }
    held.push_back(std::move(root));
    return *view;
}

} // namespace

std::vector<std::shared_ptr<Engine::GameObject>> RegisterLevelTemplates(
    ObjectsFactory& factory, const PrefabsSettings& prefabs, std::shared_ptr<std::vector<MiddleArenaView*>> middleArenas,
    std::shared_ptr<std::vector<InfiniteRoadSegmentView*>> roadSegments) {
    std::vector<std::shared_ptr<Engine::GameObject>> held;
    factory.RegisterFactory(LoadTemplate<MiddleArenaView>(prefabs.ArenaViewPrefab, "ArenaViewPrefab", held),
                            ObjectsFactory::Layer::Arenas, std::move(middleArenas));
    factory.RegisterFactory(
        LoadTemplate<InfiniteRoadSegmentView>(prefabs.InfiniteRoadSegmentPrefab, "InfiniteRoadSegmentPrefab", held),
        ObjectsFactory::Layer::Finisher, std::move(roadSegments));
    return held;
}

} // namespace Game
