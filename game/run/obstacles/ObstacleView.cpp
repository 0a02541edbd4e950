/*
 * Holds what the moving obstacles share: the two flags, the placing of the root and the choice of
 * the moving part. The pose itself comes from the overrides of Redraw and UpdatePosition.
 */
#include "game/run/obstacles/ObstacleView.h"

#include "engine/scene/Transform.h"

#include <cmath>

namespace Game {

void ObstacleView::Initialize(bool isInverted, bool isFlipped) {
    _isInverted = isInverted;
    _isFlipped = isFlipped;
    // Runs after both flags are stored, because an override reads them to choose its rest pose.
    Redraw();
}

void ObstacleView::SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
}

float ObstacleView::GetSwingTime(float phase) {
    // The sign is dropped first, so -0.75 gives 1 - 2 * 0.25 = 0.5, the same as 0.25 does.
    const float a = std::fabs(phase);
    return a < 0.5f ? 2.0f * a : 1.0f - 2.0f * std::fmod(a, 0.5f);
}

Engine::Transform& ObstacleView::MovingPart() {
    if (Engine::Transform* part = _transform.Get()) return *part;
    return GetTransform();
}

FailType ObstacleView::GetFailType() const {
    switch (_type) {
    case ObstacleType::RailColumn: return FailType::RailColumn;
    case ObstacleType::Hammer: return FailType::Hammer;
    case ObstacleType::Saw: return FailType::Saw;
    case ObstacleType::Column: return FailType::Column;
    case ObstacleType::Rotator: return FailType::Rotator;
    case ObstacleType::RotatorDouble: return FailType::RotatorDouble;
    case ObstacleType::Wall: return FailType::Wall;
    case ObstacleType::Axe:
    case ObstacleType::Unknown: break;
    }
    return FailType::Axe;
}

// Without the remap the clone would go on moving the part of the obstacle it was copied from.
void ObstacleView::OnCloned(const Engine::CloneMap& map) { _transform = map.Remap(_transform); }

} // namespace Game
