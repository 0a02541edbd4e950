#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {
class LimbIK;
}

namespace Game {

// Switches a character's hands onto its gun and off again.
class GunIK : public Engine::Behaviour<GunIK> {
public:
    // The arm solvers that hold the gun (set when the character is built).
    std::vector<Engine::Handle<Engine::LimbIK>> _limbIkList;

    // Position and rotation weights of every solver to 1: hands on the gun.
    void Snap();
    // ... to 0: hands free.
    void UnSnap();

    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetWeight(float weight);
};

} // namespace Game
