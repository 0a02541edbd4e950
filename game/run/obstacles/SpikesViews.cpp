/*
 * Places spikes, reads them back as a level record and turns their size into a fail type. The pose
 * is not stored in the view, so the record shows wherever the transform stands now.
 */
#include "game/run/obstacles/SpikesViews.h"

#include "engine/scene/Transform.h"

namespace Game {

void SpikesBaseView::SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
}

SpikesData SpikesBaseView::GetData() const {
    SpikesData data;
    data.Size = _size;
    data.Position = GetTransform().Position();
    data.Rotation = GetTransform().Rotation();
    return data;
}

FailType SpikesBaseView::GetFailType() const {
    switch (_size) {
    case SpikesSize::Medium: return FailType::SpikesMedium;
    case SpikesSize::Large: return FailType::SpikesLarge;
    // Small shares the return below with a value outside the enum.
    case SpikesSize::Small: break;
    }
    return FailType::SpikesSmall;
}

} // namespace Game
