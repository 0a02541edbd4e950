/*
 * Keeps the reloads and purchased gems of the level in play and renders them, with the ownership
 * handed in, as the tail of that level's report line.
 */
#include "game/devtools/runner/OwnedTally.h"

namespace Game::Runner {

void OwnedTally::OnLoad(int levelNumber, bool inLevel) {
    if (inLevel && levelNumber == _level) {
        ++_reloads;
        ++_totalReloads;
        return;
    }
    _level = levelNumber;
    _reloads = 0;
    _purchasedGems = 0;
}

std::string OwnedTally::EndLevel(const Owned& owned) {
    std::string monsters;
    for (const std::string& monster : owned.Monsters) monsters += (monsters.empty() ? "" : ",") + monster;
    std::string fields = " reloads=" + std::to_string(_reloads) + " iap_gems=" + std::to_string(_purchasedGems) +
                         " hats_owned=" + std::to_string(owned.HatsOwned) +
                         " hat_worn=" + (owned.HatWorn.empty() ? std::string("none") : owned.HatWorn) +
                         " monsters=" + (monsters.empty() ? std::string("none") : monsters);
    // Levels count from 0, so -1 matches none of them: loading the same level next opens a new
    // count instead of adding a reload.
    _level = -1;
    _reloads = 0;
    _purchasedGems = 0;
    return fields;
}

} // namespace Game::Runner
