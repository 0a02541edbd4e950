#pragma once

#include "engine/scene/Component.h"
#include "game/shell/data/LevelEnums.h"

namespace Game {

// Base of every hazard on the road: its one job is to say which failure a contact with it causes.
// Hazard colliders carry the tag "Obstacle"; the hero and the squad look this component up on the
// collider's object or its parents. Concrete hazards derive with Behaviour<Hazard, DamageBaseView>.
class DamageBaseView : public Engine::Component {
public:
    virtual FailType GetFailType() const = 0;
};

} // namespace Game
