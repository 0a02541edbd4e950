#include "game/content/monsters/MonsterContent.h"

#include "game/shell/settings/monsters/MonsterSettingsData.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"

namespace Game {

void RegisterMonsterClips(const MonsterSettingsData&) {}
void RegisterMonsterSprites(const MonstersServiceSettings&) {}

void RegisterMonsterContent(const std::vector<std::shared_ptr<MonsterSettingsData>>& designs,
                            const MonstersServiceSettings& settings) {
    for (const auto& design : designs)
        if (design) RegisterMonsterClips(*design);
    RegisterMonsterSprites(settings);
}

} // namespace Game
