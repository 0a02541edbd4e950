/*
 * Turns the arm solvers fully on or off through one shared weight, skipping handles that no longer
 * resolve.
 */
#include "game/shell/utils/GunIK.h"

#include "engine/animation/LimbIK.h"

namespace Game {

void GunIK::Snap() { SetWeight(1.0f); }

void GunIK::UnSnap() { SetWeight(0.0f); }

void GunIK::SetWeight(float weight) {
    for (const auto& solver : _limbIkList) {
        if (Engine::LimbIK* ik = solver.Get()) {
            ik->PositionWeight = weight;
            ik->RotationWeight = weight;
        }
    }
}

void GunIK::OnCloned(const Engine::CloneMap& map) {
    // Swaps the copied handles through the clone map, so a clone drives its own arms.
    for (auto& solver : _limbIkList) solver = map.Remap(solver);
}

} // namespace Game
