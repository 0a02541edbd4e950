#pragma once

#include "game/shell/data/LevelData.h"

#include <vector>

namespace Game {

// The authored levels of one type and the loop that replays them once the list is used up:
// every non-tutorial level, in order, stepped through `loopStep` at a time (with 10 loop levels
// and step 3 the replays are 0, 3, 6, 9, 2, 5, ...; step 0 replays the first for ever).
// Refers to the settings' list, which outlives it.
class LevelsBundle {
public:
    LevelsBundle() = default;
    LevelsBundle(const std::vector<LevelData>& levels, int loopStep);

    bool Empty() const { return !_levels || _levels->empty(); }
    int Count() const { return _levels ? static_cast<int>(_levels->size()) : 0; }
    int LoopCount() const { return static_cast<int>(_loop.size()); }

    // The authored level below the authored count, then the loop. A bundle of tutorials only
    // has no loop: its last level is replayed. Null for an empty bundle; negative indices count as 0.
    const LevelData* GetLevel(int index) const;
    // The index into the loop of a replayed index (0 for a bundle without a loop).
    int GetLoopIndex(int index) const;
    bool IsFirstCycle(int index) const { return index < Count(); }

private:
    const std::vector<LevelData>* _levels = nullptr;
    int _loopStep = 0;
    std::vector<const LevelData*> _loop;
};

} // namespace Game
