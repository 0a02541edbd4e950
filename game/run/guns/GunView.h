#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/data/GateEnums.h"

namespace Engine {
class Animator;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

// One gun, carried by the hero's character or by a monster evolution: its size, muzzle,
// recoil, muzzle flash, rate and damage, and the snapping that turns it toward its owner's
// facing. The shooting controller fires it.
class GunView : public Engine::Behaviour<GunView> {
public:
    static constexpr const char* RecallTrigger = "recall";
    // How fast a snapped gun turns toward its owner's facing, per second.
    static constexpr float SnapSpeed = 8.0f;

    // Set when the template is built.
    GunSize gunSize = GunSize::Small;
    Engine::Handle<Engine::Transform> _projectileOrigin;
    Engine::Handle<Engine::Animator> _animator;
    bool _isCharacterGun = false;
    Engine::Handle<Engine::ParticleSystem> _gunMuzzleFlashVFX;

    GunView() = default;
    GunView(const GunView&) = default;

    GunSize GetGunSize() const { return gunSize; }
    Engine::Transform* ProjectileOrigin() const { return _projectileOrigin.Get(); }
    bool IsCharacterGun() const { return _isCharacterGun; }
    Engine::Transform* GunParent() const { return _gunParent.Get(); }
    bool IsSnapped() const { return _isSnapped; }

    // The owner's transform: the hero view or the monster evolution that carries the gun.
    Engine::Handle<Engine::Transform> GunParentMonster;
    bool IsGunActive = false;
    float LastTimeShoot = 0.0f;
    float ShootRate = 0.0f;
    float ShootDamage = 0.0f;

    // The pivot snapping turns is the gun's parent.
    void InitGunParentTransform();
    void StartSnap();
    // Back to the pivot's direction from when snapping started; nothing when not snapped.
    void StopSnap();
    void PlayRecallAnim();
    void PlayGunMuzzleFlashVFX();
    void UpgradeShootRate(float value) { ShootRate += value; }
    void UpgradeShootDamage(float value) { ShootDamage += value; }

    void Start() override;
    void FixedUpdate() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::Transform> _gunParent;
    bool _isSnapped = false;
    Engine::Vector3 _prevForward{0.0f, 0.0f, 1.0f};
};

} // namespace Game
