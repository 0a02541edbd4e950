#pragma once

#include "engine/scene/Component.h"

namespace Game {

class SettingsContainer;

// Registers everything code-built that the monster settings name: the clips and sprites of every
// design and the monster, evolution, projectile and orb templates. A component of "Main": on its
// first frame it reads the settings of the container on its object or above it (loading them
// when they are not yet), long before a level spawns a monster.
class MonsterContentRegistrar : public Engine::Behaviour<MonsterContentRegistrar> {
public:
    // The registration by itself (the gallery and the tests use it without a scene).
    static void Register(SettingsContainer& settings);

    void Start() override;
};

} // namespace Game
