/*
 * Joins separately built evolutions into one monster and passes animation, marker and material
 * calls on to the evolution now shown. AddEvolution registers each model under its size, then
 * SetSize picks the active one; Active throws as long as none has been picked. The evolutions are
 * held twice, in a vector for the order added and in a map for lookup by size, and AddEvolution
 * keeps the two in step. Position and yaw go to the rigidbody while scale goes to the transforms,
 * and a body or container that is gone is skipped.
 */
#include "game/run/monsters/MonsterView.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "framework/extensions/scene/RigidBodyExtension.h"
#include "framework/extensions/scene/TransformExtensions.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/OrbView.h"
#include "game/run/monsters/ProjectileView.h"
#include "game/shell/data/GameEnum.h"

#include <stdexcept>

namespace Game {

// The signals and GateView are not copied either, so listeners on the source are not called for
// the copy.
MonsterView::MonsterView(const MonsterView& other)
    : Behaviour<MonsterView>(other),
      IMonsterBodyView(other),
      _container(other._container),
      _rigidbody(other._rigidbody),
      _collider(other._collider),
      _upgradeFX(other._upgradeFX),
      Resistance(other.Resistance) {
    // Evolutions, effects and the block belong to each built monster: a template has none.
}

std::vector<MonsterEvolutionView*> MonsterView::Evolutions() const {
    std::vector<MonsterEvolutionView*> evolutions;
    for (const auto& evolution : _evolutions)
        if (MonsterEvolutionView* live = evolution.Get()) evolutions.push_back(live);
    return evolutions;
}

// Null can mean a size never added or an evolution that no longer exists; SetSize refuses both in
// the same way.
MonsterEvolutionView* MonsterView::GetEvolution(MonsterSize size) const {
    auto it = _evolutionViewBySize.find(size);
    return it == _evolutionViewBySize.end() ? nullptr : it->second.Get();
}

void MonsterView::AddEvolution(MonsterEvolutionView& evolution, MonsterSize size) {
    // try_emplace changes nothing when the size is taken, so the throw leaves the map and the
    // vector as they were.
    if (!_evolutionViewBySize.try_emplace(size, &evolution).second) {
        throw std::logic_error("[" + GetGameObject().Name() + "] An evolution of size " + ToString(size) +
                               " is already added.");
    }
    _evolutions.emplace_back(&evolution);
}

void MonsterView::SetSize(MonsterSize size) {
    // Looked up before anything is hidden, so a refused size leaves the current evolution on show.
    MonsterEvolutionView* next = GetEvolution(size);
    if (!next) {
        throw std::logic_error("[" + GetGameObject().Name() + "] No evolution of size " + ToString(size) + " is added.");
    }
    // Asking for the size already shown also passes through here: the evolution is switched off,
    // its animations are stopped, and it is switched on again below.
    if (MonsterEvolutionView* active = _activeView.Get()) {
        active->GetGameObject().SetActive(false);
        active->StopAnimations();
    }
    _activeView = Engine::Handle<MonsterEvolutionView>(next);
    next->GetGameObject().SetActive(true);
    // The radius comes from the evolution's sphere collider: 0.5 at local z scale 1.5 makes the
    // capsule 0.75 wide in radius. Without a sphere collider it becomes 0.
    if (Engine::CapsuleCollider* capsule = _collider.Get()) capsule->SetRadius(next->ColliderRadius());
}

// Evolutions that are hidden are reset too, since any of them may be shown next. The size on show
// and the container's scale are not touched, so a caller that wants those changed must set them.
void MonsterView::ResetView() {
    GetGameObject().SetActive(true);
    if (ProjectileView* projectile = _projectile.Get()) projectile->Clear();
    Corvane::Extensions::TransformExtensions::SetScale(Engine::Component::GetTransform(), 1.0f);
    if (OrbView* orb = _orb.Get()) orb->Clear();
    for (MonsterEvolutionView* evolution : Evolutions()) evolution->ResetView();
}

MonsterEvolutionView& MonsterView::Active() const {
    MonsterEvolutionView* active = _activeView.Get();
    if (!active) throw std::logic_error("[" + GetGameObject().Name() + "] No evolution is shown yet (SetSize first).");
    return *active;
}

Engine::ClipState& MonsterView::PlayAnimation(AnimationTrigger trigger) { return Active().PlayAnimation(trigger); }

Engine::Routine MonsterView::PlayAnimationSequence(AnimationTrigger first, AnimationTrigger second) {
    return Active().PlayAnimationSequence(first, second);
}

void MonsterView::PlayAnimationImmediately(AnimationTrigger trigger) { Active().PlayAnimationImmediately(trigger); }

void MonsterView::StopAnimations() { Active().StopAnimations(); }

void MonsterView::SetPosition(const Engine::Vector3& position) {
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetPosition(position);
}

void MonsterView::SetRotation(float yaw) {
    if (Engine::Rigidbody* body = _rigidbody.Get()) Corvane::Extensions::RigidBodyExtension::SetRotationY(*body, yaw);
}

void MonsterView::SetScale(float scale) {
    Corvane::Extensions::TransformExtensions::SetScale(Engine::Component::GetTransform(), scale);
}

void MonsterView::SetContainerScale(float scale) {
    if (Engine::Transform* container = _container.Get()) Corvane::Extensions::TransformExtensions::SetScale(*container, scale);
}

void MonsterView::PlayUpgradeFX() {
    if (Engine::ParticleSystem* effect = _upgradeFX.Get()) effect->Play(true);
}

// The block starts from the renderer's current values, so that applying it later keeps what was
// already set there. It belongs to the monster and not to one evolution: after SetSize the same
// block is still returned, and ApplyPropertyBlock writes it to the evolution then active.
Engine::MaterialPropertyBlock& MonsterView::GetPropertyBlock() {
    if (!_propertyBlock) {
        _propertyBlock.emplace();
        if (Engine::Renderer* renderer = Active().MeshRenderer()) renderer->GetPropertyBlock(*_propertyBlock);
    }
    return *_propertyBlock;
}

void MonsterView::ApplyPropertyBlock() {
    if (Engine::Renderer* renderer = Active().MeshRenderer()) renderer->SetPropertyBlock(GetPropertyBlock());
}

Engine::Transform* MonsterView::GetHeadPoint() { return Active().HeadPoint(); }

Engine::Transform* MonsterView::GetShotPoint() { return Active().ShotPoint(); }

void MonsterView::SetProjectile(ProjectileView* projectile) { _projectile = Engine::Handle<ProjectileView>(projectile); }

void MonsterView::SetOrb(OrbView* orb) { _orb = Engine::Handle<OrbView>(orb); }

// Covers the hidden evolutions as well, so a later SetSize does not bring up a gun that was left
// active.
void MonsterView::DeactivateAllGuns() {
    for (MonsterEvolutionView* evolution : Evolutions()) evolution->DeactivateAllGuns();
}

void MonsterView::OnTriggerEnter(Engine::Collider& other) { Triggered.Invoke(&other); }

// Only the handles set on the template need remapping, because the copy constructor leaves the
// evolutions, projectile and orb empty.
void MonsterView::OnCloned(const Engine::CloneMap& map) {
    _container = map.Remap(_container);
    _rigidbody = map.Remap(_rigidbody);
    _collider = map.Remap(_collider);
    _upgradeFX = map.Remap(_upgradeFX);
}

} // namespace Game
