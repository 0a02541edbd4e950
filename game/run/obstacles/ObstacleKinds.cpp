/*
 * Poses the moving obstacles. The axe, the hammer and both rotators take their pose from the phase
 * alone, so a given phase gives the same pose whatever came before. The column and the saw add a
 * turn each frame instead, and the rail column does both: it slides by phase and spins by frame
 * time. Where Redraw is overridden, it applies the flags to the resting pose.
 */
#include "game/run/obstacles/ObstacleKinds.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

void SetLocalZ(Engine::Transform& part, float degrees) { part.SetLocalRotation(Engine::Rotation::Euler(0.0f, 0.0f, degrees)); }
void SetLocalY(Engine::Transform& part, float degrees) { part.SetLocalRotation(Engine::Rotation::Euler(0.0f, degrees, 0.0f)); }

void SetLocalX(Engine::Transform& part, float x) {
    // The whole position is read and written back, so the part keeps its own y and z.
    Engine::Vector3 position = part.LocalPosition();
    position.x = x;
    part.SetLocalPosition(position);
}

void SetScaleX(Engine::Transform& root, float x) {
    Engine::Vector3 scale = root.LocalScale();
    scale.x = x;
    root.SetLocalScale(scale);
}

} // namespace

// --- Axe ---

void ObstacleAxeView::Redraw() { SetLocalZ(MovingPart(), _isFlipped ? -MaxAngle : MaxAngle); }

void ObstacleAxeView::UpdatePosition(float phase) {
    // A swing time of 0.25 gives -90 + 45 = -45, shown as 45, or as -45 when flipped. At 0 the
    // result equals the pose Redraw sets.
    const float angle = -MaxAngle + 2.0f * MaxAngle * Clamp01(GetSwingTime(phase));
    SetLocalZ(MovingPart(), _isFlipped ? angle : -angle);
}

// --- Column ---

void ObstacleColumnView::UpdatePosition(float) {
    const float rate = _isInverted ? -TurnRate : TurnRate;
    MovingPart().Rotate(Engine::Vectors::Up, rate * Engine::Time::DeltaTime(), Engine::Space::Self);
}

// --- Hammer ---

void ObstacleHammerView::Redraw() {
    SetScaleX(GetTransform(), _isFlipped ? -1.0f : 1.0f);
    SetLocalZ(MovingPart(), _isInverted ? _angleRange.Min : _angleRange.Max);
}

void ObstacleHammerView::UpdatePosition(float phase) {
    // fmod keeps the sign of its input, so a negative phase is raised by 1 first: -0.9 becomes 0.1
    // and, shifted by 0.7, 0.8. Inverted, 0.1 + 1.4 wraps to 0.5.
    float p = phase < 0.0f ? phase + 1.0f : phase;
    p = std::fmod(p + (_isInverted ? 2.0f * TimeShift : TimeShift), 1.0f);
    // The clamp holds the strike inside the angle range even if the curve overshoots 0..1.
    SetLocalZ(MovingPart(), _angleRange.Min + (_angleRange.Max - _angleRange.Min) * Clamp01(_curve.Evaluate(p)));
}

// --- Rail column ---

void ObstacleRailColumnView::Redraw() { SetLocalX(MovingPart(), _isInverted ? -OffsetX : OffsetX); }

void ObstacleRailColumnView::UpdatePosition(float phase) {
    // A swing time of 0.25 gives -2.5 + 1.25 = -1.25, or 1.25 when inverted.
    const float x = -OffsetX + 2.0f * OffsetX * Clamp01(GetSwingTime(phase));
    Engine::Transform& part = MovingPart();
    SetLocalX(part, _isInverted ? -x : x);
    part.Rotate(Engine::Vectors::Up, RotationSpeed * Engine::Time::DeltaTime(), Engine::Space::Self);
}

// --- Rotators ---

void ObstacleRotatorView::Redraw() { SetLocalY(MovingPart(), _isFlipped ? 180.0f : 0.0f); }

void ObstacleRotatorView::UpdatePosition(float phase) {
    const float angle = phase * 360.0f;
    // Phase 0.1 gives 36 degrees, or 144 when flipped.
    SetLocalY(MovingPart(), _isFlipped ? 180.0f - angle : angle);
}

void ObstacleRotatorDoubleView::Redraw() { SetLocalY(MovingPart(), _isFlipped ? 180.0f : 0.0f); }

void ObstacleRotatorDoubleView::UpdatePosition(float phase) {
    const float angle = phase * 360.0f + 90.0f;
    // Phase 0.25 gives 180 degrees, or 0 when flipped.
    SetLocalY(MovingPart(), _isFlipped ? 180.0f - angle : angle);
}

// --- Saw ---

void ObstacleSawView::Redraw() {
    // UpdatePosition reads this stored speed, so a changed flip flag affects the spin only after a
    // Redraw.
    _speed = _isFlipped ? -RotationSpeed : RotationSpeed;
    SetScaleX(GetTransform(), _isFlipped ? -1.0f : 1.0f);
}

void ObstacleSawView::UpdatePosition(float) {
    MovingPart().Rotate(Engine::Vectors::Forward, _speed * Engine::Time::DeltaTime(), Engine::Space::Self);
}

} // namespace Game
