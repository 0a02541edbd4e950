#pragma once

#include "engine/math/Color.h"

#include <string>

namespace Engine {
class ParticleSystem;
class Transform;
} // namespace Engine

// Particle effects of the level scene, made of the engine's soft dots.
namespace Game::Content {

// A one-shot burst that sprays upwards (confetti, fountains, arena wins).
Engine::ParticleSystem* AddBurst(Engine::Transform& parent, const std::string& name, const Engine::Color& a,
                                 const Engine::Color& b, int count, float speed);
// A firework: a fast rising shell bursting into a sphere of sparks.
Engine::ParticleSystem* AddFirework(Engine::Transform& parent, const std::string& name, const Engine::Color& color);

} // namespace Game::Content
