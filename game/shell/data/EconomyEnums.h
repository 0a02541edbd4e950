#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

GAME_ENUM(UpgradeType, (Unknown, 0), (Power, 1));

GAME_ENUM(UpgradeButtonState, (Available, 0), (AvailableForAds, 1), (Disabled, 2));

GAME_ENUM(RewardType, (Unknown, 0), (Gems, 1), (Skin, 2));

// The analytics group of a change of the gem balance.
GAME_ENUM(GemsChangerGroupType, (Core, 0), (Meta, 1), (IAP, 2));

// Sources of gem changes; the member's name is the change id text.
GAME_ENUM(GemsChangerId, (LimitedOffer, 0), (ShopEarnGames, 1), (Tournament, 2), (Words, 3), (UpgradePower, 4),
          (Win, 5), (ChestRoom, 6), (DailyGifts, 7), (MissionPrize, 8), (MissionsBigReward, 9));

} // namespace Game
