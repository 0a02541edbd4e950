#pragma once

#include <memory>
#include <vector>

namespace Game {

class MonsterSettingsData;
class MonstersSettings;
class MonstersServiceSettings;

// Registers the code-built assets the monster designs name, so their references load like files
// (each is built on its first load, and again after it is unloaded):
// the six clips of every evolution at the paths of its "_animations" entries. Registering again
// replaces the earlier assets. Designs of an unknown type are skipped with a warning.
void RegisterMonsterClips(const MonsterSettingsData& design);
// The small and preview sprites at the paths of SmallSpritesData and PreviewSpritesData, each
// drawn in its monster's palette.
void RegisterMonsterSprites(const MonstersServiceSettings& settings);
// Both of the above for every design given.
void RegisterMonsterContent(const std::vector<std::shared_ptr<MonsterSettingsData>>& designs,
                            const MonstersServiceSettings& settings);
// The same for every design the monsters settings know after their Initialize (the special set
// included when it was loaded).
void RegisterMonsterContent(const MonstersSettings& monsters, const MonstersServiceSettings& settings);

} // namespace Game
