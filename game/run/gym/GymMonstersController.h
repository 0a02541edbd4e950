#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/gameplay/GymLevelSettings.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// The gym team on the stages: enemy k stands at arena k, first of a k-wide formation, one size
// larger than the one before; only the first is in the current fight. A squad monster that joins
// during a fight goes to its fight slot at the current arena. With more enemies than arenas the
// surplus stands at the last arena (the settings check warns of such a level); an empty team
// places nothing. A controller of the Gym set.
class GymMonstersController : public Corvane::Essence::Controller {
public:
    GymMonstersController(std::shared_ptr<GameModel> model, std::shared_ptr<MonstersSettings> monstersSettings,
                          std::shared_ptr<GymLevelSettings> gymSettings);

    // Where enemy k (from 1) of the team stands, its yaw and its size.
    struct Placement {
        Engine::Vector3 Position{0.0f};
        float Yaw = 0.0f;
        MonsterSize Size = MonsterSize::Small;
    };
    Placement GetPlacement(int k) const;

private:
    void PlaceEnemies();
    void OnRestart();
    void OnAddToSquad(const MonsterDataPtr& monster);
    void OnArenaWin();
    // The arena's position and its local offset, at the stage's height or on the road at the last arena.
    Engine::Vector3 AtArena(const ArenaTransformData& arena, bool isLast, const Engine::Vector3& local) const;
    static Engine::Routine NextArenaRoutine(std::weak_ptr<Corvane::Essence::Controller> life, GymMonstersController* self);

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MonstersSettings> _monstersSettings;
    std::shared_ptr<GymLevelSettings> _gymSettings;
};
REFLECT_TYPE(GymMonstersController, Corvane::Essence::Controller);

} // namespace Game
