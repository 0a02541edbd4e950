#include "game/run/obstacles/ObstacleView.h"

#include "engine/scene/Transform.h"

namespace Game {

void ObstacleView::Initialize(bool isInverted, bool isFlipped) {
    _isInverted = isInverted;
    _isFlipped = isFlipped;
    Redraw();
}

void ObstacleView::SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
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

} // namespace Game
