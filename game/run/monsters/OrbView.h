#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

class OrbData;

// A squad monster's power orb: its charge, sphere and nova effects, each with the scale it was
// built at.
class OrbView : public Engine::Behaviour<OrbView> {
public:
    OrbView() = default;
    OrbView(const OrbView& other) : Behaviour<OrbView>(other) {}

    Engine::Handle<Engine::ParticleSystem> ChargeFX;
    Engine::Handle<Engine::ParticleSystem> SphereFX;
    Engine::Handle<Engine::ParticleSystem> NovaFX;
    float ChargeScale = 1.0f;
    float SphereScale = 1.0f;
    float NovaScale = 1.0f;

    // Builds the three effects of the design under the view (each at its template's local
    // placement), remembers their scales and hides the view. A template that is not there throws
    // std::logic_error naming it, before anything is built.
    void Initialize(const OrbData& data);
    // Stops the three effects, puts each back to its base scale and hides the view.
    void Clear();
};

} // namespace Game
