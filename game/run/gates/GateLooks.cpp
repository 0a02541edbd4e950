/*
 * Recolours parts of a gate through helpers that tolerate null, so a gate built without some
 * renderer or effect needs no check by the caller.
 */
#include "game/run/gates/GateLooks.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/GameObject.h"

namespace Game::GateLooks {

void SetMaterial(Engine::Renderer* renderer, const std::shared_ptr<Engine::Material>& material) {
    if (!renderer || !material) return;
    renderer->SetSharedMaterial(material);
    // A 3D text carries a colour of its own, which is set to match the new material.
    if (auto* text = Engine::GameObject::As<Engine::Text3D>(*renderer)) text->SetColor(material->GetColor());
}

void SetParticlesColor(Engine::ParticleSystem* system, const Engine::Color& color) {
    if (system) system->Main.StartColor = Engine::MinMaxGradient(color);
}

} // namespace Game::GateLooks
