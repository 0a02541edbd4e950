#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/settings/interface/LimitedOfferSettings.h"

#include <memory>

namespace Game {

// The offer's monster: the one at MonsterIndex of the unlock order, or the collection's offer
// monster once the player owns that one.
class LimitedOfferMonsterProvider {
public:
    LimitedOfferMonsterProvider(std::shared_ptr<MonstersService> monstersService, std::shared_ptr<LimitedOfferSettings> settings);

    MonsterType GetRewardMonsterType() const;
    std::shared_ptr<Engine::Sprite> GetMonsterSprite() const;
    // The small picture's reference; null without a reward monster.
    ILoadableAsset* GetLoadableSprite() const;
    bool IsMonsterAvailable() const { return GetRewardMonsterType() != MonsterType::Unknown; }

private:
    std::shared_ptr<MonstersService> _monstersService;
    std::shared_ptr<LimitedOfferSettings> _settings;
};
REFLECT_TYPE(LimitedOfferMonsterProvider);

} // namespace Game
