#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

// The game's sound effects. The values are authored in the sound settings: never renumber.
GAME_ENUM(SoundID, (None, 0), (AttackStarted, 1), (BestPrize, 2), (BonusChestOpening, 3), (BonusChestActivated, 4),
          (ChestOpening, 5), (Confetti, 6), (CollectGem, 7), (CollectKey, 8), (CollectOrb, 9), (FireworksShot, 10),
          (FireworksExplosion, 11), (Throwing, 12), (GemsClaim, 13), (GemsCounter, 14), (LevelCompleted, 15),
          (LevelFailed, 16), (LevelRevive, 17), (MonsterCollected, 18), (MonsterDowngrade, 19), (MonsterUpgrade, 20),
          (Obstacle, 21), (PowerShot, 22), (PowerExplosion, 23), (Projectile, 24), (WallBreaking, 25), (WallSlowMo, 26),
          (UpgradeButton, 27), (Footstep, 28), (CollectDowngrader, 29), (BadgeShown, 30));

} // namespace Game
