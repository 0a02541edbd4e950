/*
 * Answers the chest room's questions from the authored settings: whether a chest wins in a given
 * iteration, and which type, value and sprite its prize has. The methods are const and keep no
 * state between calls, so the caller supplies the iteration and the generator. Only the two value
 * getters hand that generator on to a gem range; the type getters give a fixed answer.
 */
#include "game/shell/settings/features/ChestRoomSettings.h"

namespace Game {

bool ChestRoomSettings::IsBestPrize(int iteration, int chestIndex) const {
    if (iteration == 0) return chestIndex == _firstIterationWinIndex;
    if (_bestPrizeWinIndices.empty()) return chestIndex == 0;
    const int count = static_cast<int>(_bestPrizeWinIndices.size());
    // The list repeats from its start but is not shifted by the special opening: with three
    // entries iteration 1 reads entry 1, iteration 3 reads entry 0 and iteration 4 reads entry 1
    // again.
    int position = iteration % count;
    // The remainder takes the sign of the iteration in C++, so -1 with three entries gives -1 and
    // becomes 2 here; without this step the cast below would index far outside the list.
    if (position < 0) position += count;
    return chestIndex == _bestPrizeWinIndices[static_cast<size_t>(position)];
}

RewardType ChestRoomSettings::GetBestPrizeType(Engine::SeededRandom& generator) const {
    static_cast<void>(generator);
    return RewardType::Gems;
}

RewardType ChestRoomSettings::GetRegularPrizeType(Engine::SeededRandom& generator) const {
    static_cast<void>(generator);
    return RewardType::Gems;
}

int ChestRoomSettings::GetBestPrizeValue(RewardType type, Engine::SeededRandom& generator) const {
    static_cast<void>(type);
    return _gemsBestPrizeRange.GetRandomValue(generator);
}

int ChestRoomSettings::GetRegularPrizeValue(RewardType type, Engine::SeededRandom& generator) const {
    static_cast<void>(type);
    return _gemsRegularPrizeRange.GetRandomValue(generator);
}

const SpriteRef& ChestRoomSettings::GetBestPrizeSprite(RewardType type) const {
    static_cast<void>(type);
    return _gemsBestPrizeSprite;
}

const SpriteRef& ChestRoomSettings::GetRegularPrizeSprite(RewardType type) const {
    static_cast<void>(type);
    // The method returns a reference, so the unset sprite has to outlive the call; a plain local
    // would leave the caller with a dangling one.
    static const SpriteRef none;
    return none;
}

void ChestRoomSettings::Validate(Settings::SettingsCheck& check) const {
    if (LevelsInterval < 1) check.Error("LevelsInterval", "must be at least 1");
    if (KeysForOpenRoom < 0) check.Error("KeysForOpenRoom", "must not be below 0");
}

} // namespace Game
