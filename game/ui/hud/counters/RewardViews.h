#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Game {

// The parent and local space of the reward gems that fly to the balance.
class RewardsAnimationView : public Engine::Behaviour<RewardsAnimationView> {
public:
    RewardsAnimationView() = default;
    RewardsAnimationView(const RewardsAnimationView&) = default;
};

// One reward gem (an image on the canvas); its place is its local position under the
// animation view.
class RewardParticleView : public Engine::Behaviour<RewardParticleView> {
public:
    RewardParticleView() = default;
    RewardParticleView(const RewardParticleView&) = default;

    Engine::Transform& Transform() { return GetTransform(); }
    Engine::Vector3 Position() const { return GetTransform().LocalPosition(); }
};

} // namespace Game
