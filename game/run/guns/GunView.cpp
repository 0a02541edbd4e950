/*
 * Links a gun to its pivot and to the owner whose facing it follows, then turns the pivot in each
 * physics step while snapped. Both handles have to resolve, otherwise FixedUpdate leaves the pivot
 * as it is. StopSnap undoes the turn with the direction that StartSnap saved.
 */
#include "game/run/guns/GunView.h"

#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/run/guns/IGunOwner.h"

namespace Game {

void GunView::Start() {
    InitGunParentTransform();
    IsGunActive = true;
    // The nearest owner of the gun's kind on the gun's own object or its parents.
    for (IGunOwner* owner : GetGameObject().GetComponentsInParent<IGunOwner>(true)) {
        if (owner->CarriesCharacterGuns() != _isCharacterGun) continue;
        // The interface offers no transform, so the owner must also be a component; one that is
        // not is passed over and the search goes on.
        if (auto* component = dynamic_cast<Engine::Component*>(owner)) {
            GunParentMonster = Engine::Handle<Engine::Transform>(&component->GetTransform());
            break;
        }
    }
}

void GunView::InitGunParentTransform() { _gunParent = Engine::Handle<Engine::Transform>(GetTransform().Parent()); }

void GunView::FixedUpdate() {
    if (!_isSnapped) return;
    Engine::Transform* pivot = _gunParent.Get();
    Engine::Transform* owner = GunParentMonster.Get();
    if (!pivot || !owner) return;
    // With a fixed step of 0.02 s, t is 0.16, so a step closes 16% of the remaining difference and
    // the turn slows as it nears the owner's facing.
    const float t = Engine::Mathf::Clamp01(SnapSpeed * Engine::Time::FixedDeltaTime());
    const Engine::Vector3 from = pivot->Forward();
    const Engine::Vector3 forward = from + (owner->Forward() - from) * t;
    // Opposite directions can cancel out in the blend, at t = 0.5 for instance, and a zero vector
    // gives the pivot no direction to face.
    if (Engine::VectorMath::SqrMagnitude(forward) > 1e-10f) pivot->SetForward(forward);
}

void GunView::StartSnap() {
    _isSnapped = true;
    if (Engine::Transform* pivot = _gunParent.Get()) _prevForward = pivot->Forward();
}

void GunView::StopSnap() {
    if (!_isSnapped) return;
    _isSnapped = false;
    if (Engine::Transform* pivot = _gunParent.Get()) pivot->SetForward(_prevForward);
}

void GunView::PlayRecallAnim() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(RecallTrigger);
}

void GunView::PlayGunMuzzleFlashVFX() {
    if (Engine::ParticleSystem* flash = _gunMuzzleFlashVFX.Get()) flash->Play(true);
}

void GunView::OnCloned(const Engine::CloneMap& map) {
    _projectileOrigin = map.Remap(_projectileOrigin);
    _animator = map.Remap(_animator);
    _gunMuzzleFlashVFX = map.Remap(_gunMuzzleFlashVFX);
    GunParentMonster = map.Remap(GunParentMonster);
    _gunParent = map.Remap(_gunParent);
}

} // namespace Game
