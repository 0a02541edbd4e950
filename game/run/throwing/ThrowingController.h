#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/hero/HeroView.h"
#include "game/run/gates/IThrowTarget.h"
#include "game/run/throwing/Pool.h"
#include "game/shell/settings/gameplay/ThrowingSettings.h"
#include "game/shell/state/GameModel.h"

#include <map>
#include <optional>
#include <memory>
#include <vector>

namespace Game {

class GunView;
class ThrowableView;

// The hero and the squad throw the pickups they hold into a chargeable gate: one throw per
// active gun per volley, each counting the gate down and using up one pickup. It throws only on
// GatesEvents.GateTriggered, which nothing in the game sends, so in play it only keeps its
// "Throwables" layer and pools and gives every copy back on a restart.
class ThrowingController : public Corvane::Essence::Controller {
public:
    static constexpr const char* LayerName = "Throwables";

    ThrowingController(std::shared_ptr<GameModel> model, HeroView& heroView, std::shared_ptr<ThrowingSettings> settings);
    ~ThrowingController() override;

    // The time between two volleys at a gate: the settings' delay over the hero's speed
    // multiplier; nothing (no throw) for a multiplier of 0 or a delay that is not finite.
    std::optional<float> VolleyInterval(int capacity, int guns) const;
    // One volley at the target, as the gate's trigger would start it.
    void Throw(IThrowTarget& target);

    Engine::GameObject* Layer() const { return _layer.Get(); }
    // The pool of a kind, or null (a kind without a template has none).
    Utils::Pool* GetPool(CollectableType kind) const;

protected:
    void OnDispose() override;

private:
    void OnGateTriggered(ChargeableGate* const& gate);
    void OnRestart();
    std::vector<GunView*> Guns() const;
    static Engine::Routine ThrowRoutine(std::weak_ptr<Corvane::Essence::Controller> life, ThrowingController* self,
                                        CollectableType kind, IThrowTarget* target, Engine::Handle<ThrowableView> throwable,
                                        Engine::Vector3 point, Utils::Pool* pool);
    static Engine::Routine ScaleRoutine(Engine::Handle<ThrowableView> throwable, float duration);

    std::shared_ptr<GameModel> _model;
    Engine::Handle<HeroView> _heroView;
    std::shared_ptr<ThrowingSettings> _settings;
    Engine::Handle<Engine::GameObject> _layer;
    std::vector<std::unique_ptr<Utils::Pool>> _pools;
    std::map<CollectableType, Utils::Pool*> _poolsByType;
    float _lastShotTime = 0.0f;
};
REFLECT_TYPE(ThrowingController, Corvane::Essence::Controller);

} // namespace Game
