/*
 * Finds the level data for a level number: the derived class gives the type and the index, and the
 * bundle of that type gives the entry. Initialize has to run before any lookup, because until then
 * the bundles are empty and GetLevelData throws. A level that is broken or whose type has no
 * entries is replaced by the first regular level.
 */
#include "game/shell/services/levels/BaseLevelsService.h"

#include "engine/core/Log.h"
#include "framework/container/CorvaneException.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"

namespace Game {

BaseLevelsService::BaseLevelsService(std::shared_ptr<LevelsSettings> settings) : _settings(std::move(settings)) {}

void BaseLevelsService::Initialize() {
    // The bundles keep pointers into the lists of _settings, so those lists must not grow or
    // shrink afterwards. Creative levels have step 0: past the end of the list the same loop level
    // comes back each time.
    _creativeLevelsBundle = LevelsBundle(_settings->CreativeLevels, 0);
    _regularLevelsBundle = LevelsBundle(_settings->RegularLevels, _settings->RegularLoopStep);
    _bonusLevelsBundle = LevelsBundle(_settings->BonusLevels, _settings->BonusLoopStep);
    _bossLevelsBundle = LevelsBundle(_settings->BossLevels, _settings->BossLoopStep);
    _gymLevelsBundle = LevelsBundle(_settings->GymLevels, _settings->GymLoopStep);
}

const LevelsBundle* BaseLevelsService::GetBundle(LevelType type) const {
    switch (type) {
        case LevelType::Regular: return &_regularLevelsBundle;
        case LevelType::Creative: return &_creativeLevelsBundle;
        case LevelType::Bonus: return &_bonusLevelsBundle;
        case LevelType::Boss: return &_bossLevelsBundle;
        case LevelType::Gym: return &_gymLevelsBundle;
        default: return nullptr;
    }
}

const LevelData& BaseLevelsService::GetLevelData(int level) const {
    const LevelType type = GetLevelType(level);
    if (const LevelsBundle* bundle = GetBundle(type); bundle && !bundle->Empty()) {
        // GetLevel returns null just for an empty bundle, which the condition above rules out, so
        // the result can be dereferenced.
        const LevelData& data = *bundle->GetLevel(GetLevelIndex(level, type));
        if (!data.IsBroken) return data;
        // Its file was reported at the settings load; the first regular level is played instead.
        const LevelData* first = _regularLevelsBundle.GetLevel(0);
        // The first regular level may be the broken one just found, so its own flag is tested too;
        // otherwise a broken level would be handed out.
        if (first && !first->IsBroken) {
            Engine::Log::Error("[LevelsService] Level " + std::to_string(level) + " (" + ToString(type) +
                               ") could not be read; the first regular level is played in its place.");
            return *first;
        }
        throw Corvane::DataTypes::CorvaneException(*this, "No level to play for level " + std::to_string(level) + " (" +
                                                              ToString(type) + "): the first regular level is broken.");
    }
    // A type without levels (or without a bundle): the first regular level stands in.
    if (const LevelData* first = _regularLevelsBundle.GetLevel(0)) return *first;
    throw Corvane::DataTypes::CorvaneException(*this, "No level to play for level " + std::to_string(level) + " (" +
                                                          ToString(type) + "): there are no regular levels.");
}

bool BaseLevelsService::IsFirstCycle(int level, LevelType type) const {
    const LevelsBundle* bundle = GetBundle(type);
    // The index is taken for the type asked about, which need not be the type of this level. A
    // type without a bundle gives false.
    return bundle && bundle->IsFirstCycle(GetLevelIndex(level, type));
}

} // namespace Game
