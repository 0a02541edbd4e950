/*
 * Lets the run change its arenas through handles to other scene parts. The setters resolve a
 * handle at each call, so a part that is absent turns the call into a no-op. On cloning, each
 * class remaps the handles it declares, the derived ones after their base.
 */
#include "game/run/level/ArenaViews.h"

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shell/data/PopupType.h"

namespace Game {

void SimpleArenaView::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetGameObject().CompareTag(Tags::Hero)) Triggered.Invoke();
}

void SimpleArenaView::OnCloned(const Engine::CloneMap& map) {
    _centerTransform = map.Remap(_centerTransform);
    _meshRenderer = map.Remap(_meshRenderer);
}

void MainArenaView::SetMesh(std::shared_ptr<Engine::Mesh> mesh) {
    if (Engine::MeshFilter* filter = _meshFilter.Get()) filter->SetSharedMesh(std::move(mesh));
}

void MainArenaView::SetColliderMesh(std::shared_ptr<const Engine::Mesh> mesh) {
    if (Engine::MeshCollider* collider = _meshCollider.Get()) collider->SetSharedMesh(std::move(mesh));
}

// The whole local position is read first because only z may change; x and y go back as they were.
void MainArenaView::SetCenterPositionZ(float z) {
    Engine::Transform* center = _centerTransform.Get();
    if (!center) return;
    Engine::Vector3 position = center->LocalPosition();
    position.z = z;
    center->SetLocalPosition(position);
}

void MainArenaView::SetStadiumActive(bool value) {
    if (Engine::GameObject* stadium = _stadium.Get()) stadium->SetActive(value);
}

void MainArenaView::OnCloned(const Engine::CloneMap& map) {
    // Without the base call the copy's centre transform and renderer handles would not be
    // remapped.
    SimpleArenaView::OnCloned(map);
    _meshFilter = map.Remap(_meshFilter);
    _meshCollider = map.Remap(_meshCollider);
    _stadium = map.Remap(_stadium);
    _finisherPoint = map.Remap(_finisherPoint);
}

void MiddleArenaView::PlayWinEffects() {
    // An effect that is gone is skipped and the rest still play.
    for (const auto& effect : _winEffects)
        if (Engine::ParticleSystem* live = effect.Get()) live->Play(true);
}

void MiddleArenaView::OnCloned(const Engine::CloneMap& map) {
    SimpleArenaView::OnCloned(map);
    for (auto& effect : _winEffects) effect = map.Remap(effect);
}

} // namespace Game
