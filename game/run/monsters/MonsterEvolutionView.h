#pragma once

#include "engine/animation/ClipState.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/run/animation/ClipAnimationController.h"
#include "game/run/guns/IGunOwner.h"
#include "game/run/guns/IGunSnap.h"
#include "game/shell/data/AnimationEnums.h"

#include <memory>
#include <vector>

namespace Engine {
class ClipPlayer;
class Renderer;
class SphereCollider;
class Transform;
} // namespace Engine

namespace Game {

class GunView;
class MonsterEvolutionData;
class MonsterHeadPoint;
class MonsterShotPoint;

// One evolution (model) of a monster: its renderer, clip player and animation table, sphere
// collider, head and muzzle markers and guns. The monster view shows one evolution at a time.
class MonsterEvolutionView : public Engine::Behaviour<MonsterEvolutionView>, public IGunSnap, public IGunOwner {
public:
    // Outline width at scale 1.
    static constexpr float DefaultOutline = 0.01f;

    // Set when the template is built.
    Engine::Handle<Engine::Renderer> _meshRenderer;
    Engine::Handle<Engine::ClipPlayer> _clipPlayer;
    Engine::Handle<Engine::SphereCollider> _collider;
    Engine::Handle<MonsterHeadPoint> _headPoint;
    Engine::Handle<MonsterShotPoint> _shotPoint;
    std::vector<Engine::Handle<GunView>> _gunViewsList;

    MonsterEvolutionView() = default;
    // A copy has the same parts and no animation table (InitAnimations makes its own).
    MonsterEvolutionView(const MonsterEvolutionView& other);

    Engine::Renderer* MeshRenderer() const { return _meshRenderer.Get(); }
    Engine::ClipPlayer* ClipPlayer() const { return _clipPlayer.Get(); }
    Engine::SphereCollider* Collider() const { return _collider.Get(); }
    Engine::Transform* HeadPoint() const;
    Engine::Transform* ShotPoint() const;
    // Null until InitAnimations.
    ClipAnimationController* ClipAnimations() const { return _clipAnimations.get(); }
    const std::shared_ptr<ClipAnimationController>& ClipAnimationsPointer() const { return _clipAnimations; }
    std::vector<GunView*> GunViewsList() const;
    // The sphere collider's radius times the evolution's local z scale (0 without a collider).
    float ColliderRadius() const;
    // The renderer's values as they were when the evolution woke.
    const Engine::MaterialPropertyBlock& InitialPropertyBlock() const { return _propertyBlock; }

    // The shared material's "_Outline" = 0.01 / the local x scale (for every renderer using it).
    void CalculateOutlineThickness();
    // A new table on the clip player with the design's six clips: Attack, BattleCry, Damage, Die
    // (as Dying), Idle and Running, each at its speed. The clips must be loaded; a missing or
    // unloaded clip throws std::logic_error naming the evolution.
    void InitAnimations(const MonsterEvolutionData& data);

    Engine::ClipState& PlayAnimation(AnimationTrigger trigger);
    void SetAnimationSpeed(float speed);
    Engine::Routine PlayAnimationSequence(AnimationTrigger first, AnimationTrigger second);
    void PlayAnimationImmediately(AnimationTrigger trigger);
    void StopAnimations();
    // Writes the values captured at wake back to the renderer, undoing per-monster shader changes.
    void ResetView();

    void SnapGun() override;
    void UnSnapGun() override;
    void DeactivateAllGuns();
    bool CarriesCharacterGuns() const override { return false; }

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    ClipAnimationController& Table() const;
    void CapturePropertyBlock();

    std::shared_ptr<ClipAnimationController> _clipAnimations;
    Engine::MaterialPropertyBlock _propertyBlock;
    bool _propertyBlockCaptured = false;
};

} // namespace Game
