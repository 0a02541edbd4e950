#include "game/content/monsters/MonsterRig.h"

namespace Game {

std::string MonsterClipName(MonsterType type, MonsterSize size, MonsterAnimationType animation) {
    return ToString(type) + ToString(size) + "_" + ToString(animation);
}

float MonsterClipLength(MonsterAnimationType, MonsterSize) { return 1.0f; }

} // namespace Game
