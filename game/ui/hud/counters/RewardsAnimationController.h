#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/pooling/Factory.h"
#include "game/shell/settings/interface/RewardsAnimationSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/counters/GemsBalanceView.h"
#include "game/ui/hud/counters/RewardViews.h"

#include <memory>
#include <optional>

namespace Engine {
class GameObject;
}

namespace Game {

// The reward flight: at every increase of the gem balance, gems burst out where they were won
// and then fly one by one, nearest first, to the balance plate's icon, each arrival a
// GameEvents.CounterTick; FlyingDelay + FlyingStep after the increase GameEvents.GemsBalanceUpdated
// tells the plate to count. The gems come from a pool of copies of GemParticlePrefab under the
// animation view and go back to it after each flight. Several increases fly side by side.
class RewardsAnimationController : public Corvane::Essence::Controller {
public:
    RewardsAnimationController(GemsBalanceView& gemsCounter, RewardsAnimationView& view, std::shared_ptr<GameModel> model,
                               std::shared_ptr<RewardsAnimationSettings> settings);

    // Copies made so far and waiting in the pool (tests, benchmarks).
    size_t PooledParticles() const { return _factory ? _factory->PooledCount() : 0; }

protected:
    void OnDispose() override;

private:
    void OnGemsIncreased(const GemsIncreasedData& data);
    static Engine::Routine ClaimRoutine(RewardsAnimationController* self, Engine::Vector3 worldStart);
    static Engine::Routine Flight(Engine::Handle<RewardParticleView> particle, Engine::Vector3 target,
                                  std::shared_ptr<RewardsAnimationSettings> settings,
                                  std::weak_ptr<Corvane::Essence::Controller> life);

    Engine::Handle<GemsBalanceView> _gemsCounter;
    Engine::Handle<RewardsAnimationView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<RewardsAnimationSettings> _settings;
    std::shared_ptr<Engine::GameObject> _template;
    std::optional<Corvane::Essence::Factory<RewardParticleView>> _factory;
};
REFLECT_TYPE(RewardsAnimationController, Corvane::Essence::Controller);

} // namespace Game
