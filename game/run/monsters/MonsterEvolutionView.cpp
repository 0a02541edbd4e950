/*
 * Keeps one monster model working through handles that are resolved again on each call, so a part
 * that is gone gives null, zero or no action in most methods. InitAnimations must run before
 * anything is played: it builds the trigger table on the clip player, and the play and speed calls
 * reach it through Table, which throws while there is none. The renderer's property block is
 * captured at Awake, or by ResetView if that comes first, and ResetView writes it back. A clone is
 * made in two steps: the copy constructor takes the handles as they stand, then OnCloned remaps
 * them.
 */
#include "game/run/monsters/MonsterEvolutionView.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/data/ShaderProperties.h"
#include "game/shell/settings/monsters/MonsterSettingsData.h"

#include <stdexcept>
#include <utility>

namespace Game {

namespace {

// The design's clip types and the triggers they play under.
constexpr std::pair<MonsterAnimationType, AnimationTrigger> ClipTriggers[] = {
    {MonsterAnimationType::Attack, AnimationTrigger::Attack}, {MonsterAnimationType::BattleCry, AnimationTrigger::BattleCry},
    {MonsterAnimationType::Damage, AnimationTrigger::Damage}, {MonsterAnimationType::Die, AnimationTrigger::Dying},
    {MonsterAnimationType::Idle, AnimationTrigger::Idle},     {MonsterAnimationType::Running, AnimationTrigger::Running},
};

} // namespace

// The table, the captured block and its flag are left at their defaults. The table is built on the
// source's clip player, so sharing it would tie the copy's animations to the source.
MonsterEvolutionView::MonsterEvolutionView(const MonsterEvolutionView& other)
    : Behaviour<MonsterEvolutionView>(other),
      IGunSnap(other),
      IGunOwner(other),
      _meshRenderer(other._meshRenderer),
      _clipPlayer(other._clipPlayer),
      _collider(other._collider),
      _headPoint(other._headPoint),
      _shotPoint(other._shotPoint),
      _gunViewsList(other._gunViewsList) {}

Engine::Transform* MonsterEvolutionView::HeadPoint() const {
    MonsterHeadPoint* point = _headPoint.Get();
    return point ? &point->GetTransform() : nullptr;
}

Engine::Transform* MonsterEvolutionView::ShotPoint() const {
    MonsterShotPoint* point = _shotPoint.Get();
    return point ? &point->GetTransform() : nullptr;
}

// Handles that no longer resolve are skipped, so the result can be shorter than _gunViewsList and
// its indexes need not match.
std::vector<GunView*> MonsterEvolutionView::GunViewsList() const {
    std::vector<GunView*> guns;
    for (const auto& gun : _gunViewsList)
        if (GunView* live = gun.Get()) guns.push_back(live);
    return guns;
}

float MonsterEvolutionView::ColliderRadius() const {
    Engine::SphereCollider* collider = _collider.Get();
    // A radius of 0.5 at local z scale 2 gives 1.0. Scales of parents are not counted.
    return collider ? collider->Radius() * GetTransform().LocalScale().z : 0.0f;
}

void MonsterEvolutionView::Awake() { CapturePropertyBlock(); }

void MonsterEvolutionView::CapturePropertyBlock() {
    _propertyBlock.Clear();
    if (Engine::Renderer* renderer = _meshRenderer.Get()) renderer->GetPropertyBlock(_propertyBlock);
    // Set even when there is no renderer: the block is then empty, and ResetView does not try to
    // capture again.
    _propertyBlockCaptured = true;
}

void MonsterEvolutionView::CalculateOutlineThickness() {
    Engine::Renderer* renderer = _meshRenderer.Get();
    if (!renderer) return;
    const auto material = renderer->SharedMaterial();
    const float scale = GetTransform().LocalScale().x;
    // A zero scale has to stop here, since the division below would give infinity.
    if (!material || scale == 0.0f) return;
    // Dividing cancels the model's own scale: at scale 2 the value is 0.005, at 0.5 it is 0.02,
    // and both come to 0.01 once scaled.
    material->SetFloat(ShaderProperties::Outline(), DefaultOutline / scale);
}

void MonsterEvolutionView::InitAnimations(const MonsterEvolutionData& data) {
    Engine::ClipPlayer* player = _clipPlayer.Get();
    if (!player) throw std::logic_error("[" + GetGameObject().Name() + "] The evolution has no clip player.");
    // Filled as a local and stored only after the last clip is registered, so a throw halfway
    // leaves the earlier table, or none, in place.
    auto table = std::make_shared<ClipAnimationController>(*player);
    for (const auto& [type, trigger] : ClipTriggers) {
        const MonsterAnimationData* entry = nullptr;
        try {
            entry = &data.GetAnimationData(type);
        } catch (const std::out_of_range&) {
            throw std::logic_error("[" + GetGameObject().Name() + "] The design has no \"" + ToString(type) + "\" clip.");
        }
        // Checked before entry->Animation() is asked for the clip below.
        if (!entry->AnimationReference.IsLoaded()) {
            throw std::logic_error("[" + GetGameObject().Name() + "] The \"" + ToString(type) + "\" clip " +
                                   entry->AnimationReference.AssetPathInProject() + " is not loaded.");
        }
        table->RegisterAnimation(trigger, entry->Animation(), entry->Speed);
    }
    _clipAnimations = std::move(table);
}

ClipAnimationController& MonsterEvolutionView::Table() const {
    if (!_clipAnimations) throw std::logic_error("[" + GetGameObject().Name() + "] The evolution's animations are not initialised.");
    return *_clipAnimations;
}

Engine::ClipState& MonsterEvolutionView::PlayAnimation(AnimationTrigger trigger) { return Table().Play(trigger, 0.0f); }

void MonsterEvolutionView::SetAnimationSpeed(float speed) { Table().SetSpeed(speed); }

Engine::Routine MonsterEvolutionView::PlayAnimationSequence(AnimationTrigger first, AnimationTrigger second) {
    return Table().PlaySequence(first, second);
}

void MonsterEvolutionView::PlayAnimationImmediately(AnimationTrigger trigger) { Table().PlayImmediately(trigger, 0.0f); }

// Does not go through Table, so stopping is allowed before InitAnimations. MonsterView::SetSize
// relies on this when it hides an evolution.
void MonsterEvolutionView::StopAnimations() {
    if (_clipAnimations) _clipAnimations->Stop();
}

void MonsterEvolutionView::ResetView() {
    // Never shown yet: what the renderer holds now is its first look.
    if (!_propertyBlockCaptured) CapturePropertyBlock();
    if (Engine::Renderer* renderer = _meshRenderer.Get()) renderer->SetPropertyBlock(_propertyBlock);
}

void MonsterEvolutionView::SnapGun() {
    for (GunView* gun : GunViewsList()) gun->StartSnap();
}

void MonsterEvolutionView::UnSnapGun() {
    for (GunView* gun : GunViewsList()) gun->StopSnap();
}

void MonsterEvolutionView::DeactivateAllGuns() {
    for (GunView* gun : GunViewsList()) gun->IsGunActive = false;
}

// Until this runs the copied handles still name the source's parts, and a call on the clone would
// change the source.
void MonsterEvolutionView::OnCloned(const Engine::CloneMap& map) {
    _meshRenderer = map.Remap(_meshRenderer);
    _clipPlayer = map.Remap(_clipPlayer);
    _collider = map.Remap(_collider);
    _headPoint = map.Remap(_headPoint);
    _shotPoint = map.Remap(_shotPoint);
    for (auto& gun : _gunViewsList) gun = map.Remap(gun);
}

} // namespace Game
