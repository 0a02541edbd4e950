#pragma once

namespace Corvane::IK {

// The solver settings every chain of a rig reads at each solve. The rig owns one block and hands
// it to its chains, so the chains see changes at once without knowing the rig's type.
struct IKSolverSettings {
    // Squared distance of the end bone to the target below which the iterations stop.
    float Delta = 0.001f;
    int Iterations = 10;
    // How far each segment returns to its rest direction before iterating (clamped to 0..1).
    float SnapBackStrength = 1.0f;
};

} // namespace Corvane::IK
