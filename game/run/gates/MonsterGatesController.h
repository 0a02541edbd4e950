#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/run/gates/MonsterGateView.h"
#include "game/shell/settings/gameplay/MonsterGatesSettings.h"

#include <memory>
#include <vector>

namespace Game {

class MonsterView;

// The monster gates: their colours at each load, and at each start the link between every gate
// and the good monster waiting in it (the monster's controller then counts the gate's hits).
class MonsterGatesController : public Corvane::Essence::Controller {
public:
    MonsterGatesController(std::shared_ptr<std::vector<MonsterGateView*>> gates, std::shared_ptr<MonsterGatesSettings> settings);

    // The good monster standing in the gate's box (its collider's centre and size, turned and
    // scaled with the gate), on the layer "GoodMonsters"; null when there is none.
    static MonsterView* FindMonster(MonsterGateView& gate);

private:
    void OnLevelLoaded();
    void OnLevelStarted();

    std::shared_ptr<std::vector<MonsterGateView*>> _gates;
    std::shared_ptr<MonsterGatesSettings> _settings;
};
REFLECT_TYPE(MonsterGatesController, Corvane::Essence::Controller);

} // namespace Game
