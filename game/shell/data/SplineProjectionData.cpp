/*
 * Builds a road projection, reducing the full rotation to its Euler y angle; the other two angles
 * are not kept.
 */
#include "game/shell/data/SplineProjectionData.h"

#include "engine/math/Rotation.h"

namespace Game {

SplineProjectionData::SplineProjectionData(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                           float distance, float offset)
    : Position(position), Rotation(Engine::Rotation::ToEuler(rotation).y), Distance(distance), Offset(offset) {}

} // namespace Game
