#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/run/obstacles/DamageBaseView.h"
#include "game/shell/data/LevelData.h"
#include "game/shell/data/LevelObjectEnums.h"

namespace Game {

// Spikes on the road: they never move; the size only says which failure they cause.
class SpikesBaseView : public Engine::Behaviour<SpikesBaseView, DamageBaseView> {
public:
    SpikesBaseView() = default;
    SpikesBaseView(const SpikesBaseView&) = default;

    SpikesSize Size() const { return _size; }
    // World position and rotation.
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    // The spikes as a level record (export of a level laid out in a scene).
    SpikesData GetData() const;

    FailType GetFailType() const override;

    // The kinds pass their size.
    explicit SpikesBaseView(SpikesSize size) : _size(size) {}

protected:
    SpikesSize _size = SpikesSize::Small;
};

class SpikesSmallView : public Engine::Behaviour<SpikesSmallView, SpikesBaseView> {
public:
    SpikesSmallView() : Behaviour(SpikesSize::Small) {}
};

class SpikesMediumView : public Engine::Behaviour<SpikesMediumView, SpikesBaseView> {
public:
    SpikesMediumView() : Behaviour(SpikesSize::Medium) {}
};

class SpikesLargeView : public Engine::Behaviour<SpikesLargeView, SpikesBaseView> {
public:
    SpikesLargeView() : Behaviour(SpikesSize::Large) {}
};

} // namespace Game
