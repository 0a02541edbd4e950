/*
 * Picks the offer's reward monster and fetches its small picture, either as a sprite or as a
 * loadable asset. The choice is worked out anew on every call, so it can change as soon as the
 * player owns the configured monster.
 */
#include "game/monetization/offers/limited/LimitedOfferMonsterProvider.h"

#include <utility>

namespace Game {

LimitedOfferMonsterProvider::LimitedOfferMonsterProvider(std::shared_ptr<MonstersService> monstersService,
                                                         std::shared_ptr<LimitedOfferSettings> settings)
    : _monstersService(std::move(monstersService)), _settings(std::move(settings)) {}

MonsterType LimitedOfferMonsterProvider::GetRewardMonsterType() const {
    const MonsterType type = _monstersService->GetMonsterByIndex(_settings->MonsterIndex);
    // An index that gives no monster ends here without the fallback; the picture getters then
    // return null.
    if (type == MonsterType::Unknown) return type;
    return _monstersService->IsMonsterOwned(type) ? _monstersService->GetOfferMonster() : type;
}

std::shared_ptr<Engine::Sprite> LimitedOfferMonsterProvider::GetMonsterSprite() const {
    const MonsterType type = GetRewardMonsterType();
    return type == MonsterType::Unknown ? nullptr : _monstersService->GetSmallSprite(type);
}

ILoadableAsset* LimitedOfferMonsterProvider::GetLoadableSprite() const {
    const MonsterType type = GetRewardMonsterType();
    return type == MonsterType::Unknown ? nullptr : _monstersService->GetSmallLoadableSprite(type);
}

} // namespace Game
