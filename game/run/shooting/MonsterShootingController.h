#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/monsters/ShootSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

class GunView;

// Fires the hero's gun and every gun of the squad straight down the road, each as often as its
// own rate allows: from the start of the run until the arena, and again in the running battle.
// The bullets come from the bullet pool; a fixed step allocates nothing else.
class MonsterShootingController : public Corvane::Essence::Controller, public Corvane::Essence::IFixedUpdatable {
public:
    // World units per second.
    static constexpr float BulletSpeed = 25.0f;

    MonsterShootingController(std::shared_ptr<GameModel> model, HeroView& heroView, std::shared_ptr<ShootSettings> settings,
                              std::shared_ptr<RoadService> road);

    void FixedUpdate() override;

    // The hero's gun, then the guns of each squad monster's evolution in squad order; the
    // monsters' guns start turning toward their monster's facing.
    void RebuildGunList();
    // Whether the gun fires now: active, and more than 1 / rate seconds after its last shot (never
    // at a rate of 0 or less).
    static bool CanShoot(const GunView& gun, float now);

    bool IsShootingEnabled() const { return _isShootingEnabled; }
    const std::vector<GunView*>& Guns() const { return _gunsList; }

protected:
    void OnDispose() override;

private:
    void OnLoaded();
    void OnStarted();
    void ShootingOff() { _isShootingEnabled = false; }
    void OnBattleStarted();
    void StopShooting();
    void Shoot(GunView& gun, const Engine::Vector3& direction, float now);
    Engine::Vector3 ShotDirection();
    GunView* HeroGun();

    std::shared_ptr<GameModel> _model;
    HeroView& _heroView;
    Engine::Handle<HeroView> _heroLife;
    std::shared_ptr<ShootSettings> _settings;
    std::shared_ptr<RoadService> _road;
    std::vector<GunView*> _gunsList;
    bool _isShootingEnabled = false;
};
REFLECT_TYPE(MonsterShootingController, Corvane::Essence::Controller, Corvane::Essence::IFixedUpdatable);

} // namespace Game
