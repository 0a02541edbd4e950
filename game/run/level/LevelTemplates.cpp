/*
 * Ties two level prefabs to the objects factory, each with its layer and the shared list for its
 * views, and hands the loaded templates to the caller.
 */
#include "game/run/level/LevelTemplates.h"

#include "game/run/level/ArenaViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/shell/services/factories/TemplateRegistration.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"

namespace Game {

std::vector<std::shared_ptr<Engine::GameObject>> RegisterLevelTemplates(
    ObjectsFactory& factory, const PrefabsSettings& prefabs, std::shared_ptr<std::vector<MiddleArenaView*>> middleArenas,
    std::shared_ptr<std::vector<InfiniteRoadSegmentView*>> roadSegments) {
    using Layer = ObjectsFactory::Layer;
    // Both registrations are given this one list, and the caller has to keep the result for as
    // long as the factory makes objects from it.
    std::vector<std::shared_ptr<Engine::GameObject>> held;
    RegisterTemplate(factory, prefabs.ArenaViewPrefab, "ArenaViewPrefab", Layer::Arenas, std::move(middleArenas), held);
    RegisterTemplate(factory, prefabs.InfiniteRoadSegmentPrefab, "InfiniteRoadSegmentPrefab", Layer::Finisher,
                     std::move(roadSegments), held);
    return held;
}

} // namespace Game
