#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"

#include <memory>

namespace Engine {
class ParticleSystem;
class Renderer;
} // namespace Engine

namespace Game::GateLooks {

// The renderer takes the material (a world text also takes its colour); nothing without either.
void SetMaterial(Engine::Renderer* renderer, const std::shared_ptr<Engine::Material>& material);
// The particle system's start colour.
void SetParticlesColor(Engine::ParticleSystem* system, const Engine::Color& color);

} // namespace Game::GateLooks
