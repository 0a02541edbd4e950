#pragma once

#include "game/shell/data/GateEnums.h"
#include "game/shell/data/MonsterEnums.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

class MonsterSettingsData;
class MonstersSettings;
class OrbsSettings;
class ProjectilesSettings;

// The template objects of the monsters, registered (ObjectTemplates) at the paths the settings
// name, so the monsters factory instantiates them like any loaded template:
//   - each design's three evolutions at the paths of its evolutions' "_prefabReference": the rig
//     with MonsterEvolutionView, the head and shot markers and the guns of its size;
//   - MonstersSettings.MonsterPrefab ("Monsters/Monster"): MonsterView, a kinematic body, a
//     capsule, the evolutions' container and the upgrade effect; MonstersBadViewPrefab;
//   - ProjectilesSettings.ProjectilePrefab with ProjectileView, and the flash, hit and projectile
//     effects of every projectile design (their trails marked DetachableComponent);
//   - OrbsSettings.OrbitPrefab with OrbView, and the charge, sphere and nova effects of every orb.
// Registering again replaces the earlier templates (they are built when first loaded).
void RegisterMonsterTemplates(const std::vector<std::shared_ptr<MonsterSettingsData>>& designs,
                              const MonstersSettings& monsters, const ProjectilesSettings& projectiles,
                              const OrbsSettings& orbs);

namespace Settings {
class ISettingsSource;
}

// Every design the game can show: the listed ones and the special set (read from `source`, the
// content folder when none is given), in that order.
std::vector<std::shared_ptr<MonsterSettingsData>> AllMonsterDesigns(const MonstersSettings& monsters,
                                                                    const Settings::ISettingsSource* source = nullptr);

// Fills an evolution template's root: the rig of the design's size under it, MonsterEvolutionView
// on the root wired to the rig, the markers, and the guns of the size on the rig's gun mounts.
void BuildEvolutionTemplate(const MonsterSettingsData& design, MonsterSize size, Engine::GameObject& root);
// A gun of a size on a mount: the barrel, the muzzle and its flash, GunView.
void BuildGun(GunSize size, Engine::GameObject& mount);

} // namespace Game
