#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Runner {

// What the player owns and how each level went beyond its win, as the fields a scripted run adds
// to each level line: a bought bundle shows here (gems from purchases, hats, monsters), and so
// does a level loaded again under the same number (a reload) before it ended.
class OwnedTally {
public:
    struct Owned {
        int HatsOwned = 0;            // hats owned or worn
        std::string HatWorn;          // the worn hat's name; empty when none
        std::vector<std::string> Monsters; // owned monsters, in unlock order
    };

    // A new level number starts a new count; the same number loaded again is a reload.
    void OnLoad(int levelNumber, bool inLevel);
    // Gems given by a purchase (group IAP) count for the level being played.
    void OnPurchasedGems(int64_t amount) { _purchasedGems += amount; }

    int Reloads() const { return _reloads; }
    int TotalReloads() const { return _totalReloads; }
    int64_t PurchasedGems() const { return _purchasedGems; }

    // " reloads=1 iap_gems=1500 hats_owned=4 hat_worn=Hat_Cowboy monsters=Bat,Cat", to go at
    // the end of the level's line (hat_worn=none, monsters=none when empty); then the next
    // level counts from zero.
    std::string EndLevel(const Owned& owned);

private:
    int _level = -1;
    int _reloads = 0;
    int _totalReloads = 0;
    int64_t _purchasedGems = 0;
};

} // namespace Game::Runner
