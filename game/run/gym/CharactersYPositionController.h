#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/settings/gameplay/GymLevelSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <optional>

namespace Engine {
class Rigidbody;
}

namespace Game {

// The lifts of a gym level: the hero and the squad rise onto a stage as they walk into it and
// come down again behind it after a stage win. Only the height of each body changes, every
// frame, on top of the runner's own movement. A controller of the Gym set.
class CharactersYPositionController : public Corvane::Essence::Controller {
public:
    CharactersYPositionController(HeroView& heroView, std::shared_ptr<GameModel> model,
                                  std::shared_ptr<GymLevelSettings> settings);

    // The height on the way up at a distance from the stage centre, or nothing once the lift is
    // complete. Kept within 0..ArenaYPosition: a body that arrives from farther than the ramp's
    // start stays on the road until the ramp reaches it.
    static std::optional<float> LiftHeight(float distance, const GymLevelSettings& settings);
    // The height on the way down, or nothing once past the ramp; within 0..ArenaYPosition too.
    static std::optional<float> LowerHeight(float distance, const GymLevelSettings& settings);

private:
    void OnArenaReached();
    void OnArenaWin();
    static Engine::Routine LiftRoutine(std::weak_ptr<Corvane::Essence::Controller> life, CharactersYPositionController* self,
                                       Engine::Handle<Engine::Rigidbody> body);
    static Engine::Routine LowerRoutine(std::weak_ptr<Corvane::Essence::Controller> life, CharactersYPositionController* self,
                                        Engine::Handle<Engine::Rigidbody> body);
    template <class F>
    void ForEachBody(F&& start);

    Engine::Handle<HeroView> _heroView;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<GymLevelSettings> _settings;
    Engine::Vector3 _savedArenaPosition{0.0f};
};
REFLECT_TYPE(CharactersYPositionController, Corvane::Essence::Controller);

} // namespace Game
