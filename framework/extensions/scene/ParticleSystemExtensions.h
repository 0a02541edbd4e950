#pragma once

#include "engine/render/MinMaxGradient.h"
#include "engine/render/ParticleSystem.h"

namespace Corvane::Extensions {

// Colours of a particle system: one colour, a gradient, or a random pick between two of either.
class ParticleSystemExtensions {
public:
    static void SetStartColor(Engine::ParticleSystem& particleSystem, const Engine::MinMaxGradient& color) {
        particleSystem.Main.StartColor = color;
    }
    static void SetColorOverLifetime(Engine::ParticleSystem& particleSystem, const Engine::MinMaxGradient& color) {
        particleSystem.ColorOverLifetime.Color = color;
    }
};

} // namespace Corvane::Extensions
