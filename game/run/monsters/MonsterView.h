#pragma once

#include "engine/animation/ClipState.h"
#include "engine/math/Vector.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/shell/data/AnimationEnums.h"
#include "game/shell/data/IMonsterView.h"
#include "game/shell/data/MonsterEnums.h"

#include <map>
#include <optional>
#include <vector>

namespace Engine {
class CapsuleCollider;
class Collider;
class ParticleSystem;
class Rigidbody;
} // namespace Engine

namespace Game {

class MonsterEvolutionView;
class OrbView;
class ProjectileView;

// The monster gate a monster waits in (the gates come with their own views).
class MonsterGateView;

// A monster's root: body, capsule, the container of its three evolutions (one shown at a time),
// its projectile and orb effects, its resistance and the gate it waits in. Built by the
// monsters factory and reused between levels; ResetView brings it back to its first look.
class MonsterView : public Engine::Behaviour<MonsterView>, public IMonsterBodyView {
public:
    // Set when the template is built.
    Engine::Handle<Engine::Transform> _container;
    Engine::Handle<Engine::Rigidbody> _rigidbody;
    Engine::Handle<Engine::CapsuleCollider> _collider;
    Engine::Handle<Engine::ParticleSystem> _upgradeFX;

    MonsterView() = default;
    MonsterView(const MonsterView& other);

    Corvane::Signals::Signal<> Revive;
    Corvane::Signals::Signal<Engine::Collider*> Triggered;

    Engine::Transform* Container() const { return _container.Get(); }
    Engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    Engine::CapsuleCollider* Collider() const { return _collider.Get(); }

    MonsterEvolutionView* ActiveView() const { return _activeView.Get(); }
    ProjectileView* Projectile() const { return _projectile.Get(); }
    OrbView* Orb() const { return _orb.Get(); }
    // Divides the damage of enemy bullets that hit a squad monster.
    float Resistance = 1.0f;
    MonsterGateView* GateView = nullptr;

    // The evolutions in the order added, and the one of a size (null when none).
    std::vector<MonsterEvolutionView*> Evolutions() const;
    MonsterEvolutionView* GetEvolution(MonsterSize size) const;

    // Registers the evolution under its size; a size added twice is a set-up error
    // (std::logic_error naming the monster and the size).
    void AddEvolution(MonsterEvolutionView& evolution, MonsterSize size);
    // Hides the evolution shown (stopping its animations), shows the one of the size and fits
    // the capsule to it; a size never added is a set-up error (std::logic_error).
    void SetSize(MonsterSize size) override;
    // Active again, effects cleared, root scale 1, every evolution's first look.
    void ResetView();

    Engine::ClipState& PlayAnimation(AnimationTrigger trigger);
    Engine::Routine PlayAnimationSequence(AnimationTrigger first, AnimationTrigger second);
    void PlayAnimationImmediately(AnimationTrigger trigger);
    void StopAnimations();

    void SetPosition(const Engine::Vector3& position);
    // Yaw in degrees.
    void SetRotation(float yaw);
    void SetScale(float scale);
    void SetContainerScale(float scale);
    void PlayUpgradeFX();

    // The view's block, made on first use from the active evolution's renderer.
    Engine::MaterialPropertyBlock& GetPropertyBlock();
    void ApplyPropertyBlock();

    Engine::Transform* GetHeadPoint() override;
    Engine::Transform* GetShotPoint() override;
    Engine::Transform& GetTransform() override { return Engine::Component::GetTransform(); }
    bool IsBoss() const override { return false; }

    void SetProjectile(ProjectileView* projectile);
    void SetOrb(OrbView* orb);
    void DispatchRevive() { Revive.Invoke(); }
    void DeactivateAllGuns();

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    MonsterEvolutionView& Active() const;

    std::vector<Engine::Handle<MonsterEvolutionView>> _evolutions;
    std::map<MonsterSize, Engine::Handle<MonsterEvolutionView>> _evolutionViewBySize;
    std::optional<Engine::MaterialPropertyBlock> _propertyBlock;
    Engine::Handle<MonsterEvolutionView> _activeView;
    Engine::Handle<ProjectileView> _projectile;
    Engine::Handle<OrbView> _orb;
};

} // namespace Game
