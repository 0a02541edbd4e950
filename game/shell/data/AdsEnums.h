#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

// The rewarded-video placements; the member's name is the placement text sent to the ads SDK and
// to analytics.
GAME_ENUM(RewardedVideoTrigger, (Unknown, 0), (CharacterSkinUnlock, 1), (ChestRoomCoinsDoubled, 2),
          (ChestRoomMoreKeys, 3), (CoinsDoubled, 4), (DailyGiftDoubled, 5), (EarnGems, 6), (FreeUpgrade, 7),
          (MonsterUnlock, 8), (MonsterUnlockShop, 9), (MonstersOffer, 10), (OneTimeOffer, 11), (ReviveInBattle, 12),
          (ReviveOnTrack, 13), (SkinForVideo, 14), (SkinTeasing, 15), (SkinUnlock, 16), (SkipMission, 17),
          (SkipMissionCooldown, 18), (UpgradeBeforeBattle, 19), (Bonus, 20), (TournamentGemsDoubled, 21));

// The interstitial placements; the member's name is the placement text.
GAME_ENUM(InterstitialPlacementType, (LevelComplete, 0), (LevelFailed, 1), (ChestRoom, 2));

} // namespace Game
