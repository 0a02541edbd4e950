#pragma once

#include "engine/scene/Component.h"

namespace Game {

// The head of a monster evolution: health bars stand above it.
class MonsterHeadPoint : public Engine::Behaviour<MonsterHeadPoint> {};

// The muzzle of a monster evolution: its shots start here.
class MonsterShotPoint : public Engine::Behaviour<MonsterShotPoint> {};

// The scene root under which the enemy team stands.
class MonstersBadView : public Engine::Behaviour<MonstersBadView> {};

// Marks a particle system of a projectile effect that travels with the shot itself: the
// projectile view lifts it out of the effect so it keeps running out (a trail) after the effect
// is stopped.
class DetachableComponent : public Engine::Behaviour<DetachableComponent> {};

} // namespace Game
