#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/animation/ClipAnimationController.h"
#include "game/run/monsters/BossView.h"
#include "game/shell/services/economy/MultiplierService.h"
#include "game/shell/settings/gameplay/BossSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// The finish boss: it waits at the last arena, is kicked away by the final kick, flies on along
// the arena's forward axis smashing the multiplier walls, and falls as a ragdoll at the wall of
// the multiplier the run earned. Bound on request and asked for by nobody, so it never acts in
// play; the multiplier walls feed it GameEvents.MultiplierReached.
class BossController : public Corvane::Essence::Controller, public Corvane::Essence::IFixedUpdatable {
public:
    enum class State { Idle = 0, Flying = 1, Dead = 2 };

    // Two multipliers closer than this are the same wall.
    static constexpr float MultiplierEpsilon = 0.0001f;

    BossController(BossView& view, std::shared_ptr<GameModel> model, std::shared_ptr<BossSettings> settings,
                   std::shared_ptr<MultiplierService> multiplierService);

    State CurrentState() const { return _state; }
    const Engine::Vector3& FlightDirection() const { return _normal; }
    // The fall speed for a fall at multiplier m: the low impulse at the best wall, else the high one.
    float FallingImpulse(float multiplier) const;

    void FixedUpdate() override;

protected:
    void OnDisabled() override;
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnLevelCleared();
    void OnRevive();
    void OnBattleFailed();
    void OnFinalKick();
    void OnMultiplierReached(const float& multiplier);
    void Reset();
    void Play(AnimationTrigger trigger, bool immediately = false);
    void SetMaterials(const std::vector<MaterialRef>& materials);
    static Engine::Routine FallRoutine(std::weak_ptr<Corvane::Essence::Controller> life, BossController* self,
                                       float multiplier);

    Engine::Handle<BossView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<BossSettings> _settings;
    std::shared_ptr<MultiplierService> _multiplierService;
    std::shared_ptr<ClipAnimationController> _clipAnimations;
    State _state = State::Idle;
    Engine::Vector3 _normal{0.0f, 0.0f, 1.0f};
    bool _isListeningToClear = false;
};
REFLECT_TYPE(BossController, Corvane::Essence::Controller, Corvane::Essence::IFixedUpdatable);

} // namespace Game
