/*
 * Builds an enemy team from parallel arrays of types and sizes.
 */
#include "game/shell/data/MonsterRecords.h"

#include <stdexcept>
#include <string>

namespace Game {

BadMonstersTeamData::BadMonstersTeamData(std::span<const MonsterType> types, std::span<const MonsterSize> sizes) {
    // Must precede the indexing, because reading a span past its end is undefined; entries after
    // the third are ignored.
    if (types.size() < 3 || sizes.size() < 3)
        throw std::invalid_argument("A bad monsters team needs three types and three sizes, got " +
                                    std::to_string(types.size()) + " and " + std::to_string(sizes.size()));
    MonsterA = {types[0], sizes[0]};
    MonsterB = {types[1], sizes[1]};
    MonsterC = {types[2], sizes[2]};
}

} // namespace Game
