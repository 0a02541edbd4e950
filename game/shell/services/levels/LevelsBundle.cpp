#include "game/shell/services/levels/LevelsBundle.h"

#include <cstdint>

namespace Game {

namespace {

// index modulo count, in 0..count - 1 also for negative indices.
int Wrap(int64_t index, int count) {
    const int64_t rest = index % count;
    return static_cast<int>(rest < 0 ? rest + count : rest);
}

} // namespace

LevelsBundle::LevelsBundle(const std::vector<LevelData>& levels, int loopStep) : _levels(&levels), _loopStep(loopStep) {
    for (const LevelData& level : levels)
        if (!level.IsTutorial) _loop.push_back(&level);
}

int LevelsBundle::GetLoopIndex(int index) const {
    if (_loop.empty()) return 0;
    return Wrap((static_cast<int64_t>(index) - Count()) * _loopStep, LoopCount());
}

const LevelData* LevelsBundle::GetLevel(int index) const {
    if (Empty()) return nullptr;
    if (index < 0) index = 0;
    if (index < Count()) return &(*_levels)[static_cast<size_t>(index)];
    // Only tutorials: nothing to loop over, so the last authored level is played again.
    if (_loop.empty()) return &_levels->back();
    return _loop[static_cast<size_t>(GetLoopIndex(index))];
}

} // namespace Game
