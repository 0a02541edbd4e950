#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Engine {
class ParticleSystem;
}

namespace Game {

class MonsterView;

// The power orbs of the chest ending: when the chest is reached every living squad monster
// grows a charge orb that follows GameModel.Power; when the power is charged each orb flies to
// the chest (to the boss off bonus levels) and bursts, the first burst is the explosion, and
// the final kick follows the shot. Every routine is this controller's own, so the shot, a
// restart and a load stop whatever is still charging or flying.
class OrbsController : public Corvane::Essence::Controller {
public:
    OrbsController(std::shared_ptr<GameModel> model, std::shared_ptr<OrbsSettings> settings);

    // One charge step: the scale moves towards the power's scale by the rate of its direction.
    static float ChargeStep(float scale, float target, float increaseLerp, float decreaseLerp, float deltaTime);

private:
    void OnStop();
    void OnStartCharging();
    void OnPowerCharged();
    Engine::Vector3 ShotTarget() const;
    static Engine::Routine ChargeRoutine(std::weak_ptr<Corvane::Essence::Controller> life, OrbsController* self,
                                         Engine::Handle<MonsterView> view);
    static Engine::Routine ShotRoutine(std::weak_ptr<Corvane::Essence::Controller> life, OrbsController* self,
                                       Engine::Handle<MonsterView> view, int index, bool isFirst);
    static Engine::Routine HideRoutine(Engine::Handle<Engine::ParticleSystem> effect, float duration);

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<OrbsSettings> _settings;
};
REFLECT_TYPE(OrbsController, Corvane::Essence::Controller);

} // namespace Game
