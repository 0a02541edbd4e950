#pragma once

#include "engine/scene/GameObject.h"

#include <memory>
#include <vector>

namespace Game {

class InfiniteRoadSegmentView;
class MiddleArenaView;
class ObjectsFactory;
class PrefabsSettings;

// The level-scene templates of the objects factory: the middle arenas of gym levels (under the
// "Arenas" layer) and the blocks of the endless road (under "Finisher"). The lists are the ones
// the container hands out, so what the factory makes is what their readers walk. Returns the
// loaded templates, which must outlive the factory's use of them. A template that is missing or
// lacks its view is an error naming it (std::runtime_error).
std::vector<std::shared_ptr<Engine::GameObject>> RegisterLevelTemplates(
    ObjectsFactory& factory, const PrefabsSettings& prefabs, std::shared_ptr<std::vector<MiddleArenaView*>> middleArenas,
    std::shared_ptr<std::vector<InfiniteRoadSegmentView*>> roadSegments);

} // namespace Game
