/*
 * Numbers the phases, outcomes and causes that describe a level run; each enumeration counts on
 * its own, so a shared name need not share a number.
 */
#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

GAME_ENUM(LevelType, (Unknown, 0), (Regular, 1), (Bonus, 2), (Creative, 3), (Boss, 4), (Gym, 5));

GAME_ENUM(LevelState, (Idle, 0), (Gameplay, 1), (Battle, 2), (BattleWin, 3), (FailedInBattle, 4), (FailedOnTrack, 5),
          (Completed, 6));

// Battle is 5 here but 2 in LevelState and 3 in MonsterState.
GAME_ENUM(HeroState, (Idle, 0), (Running, 1), (Impact, 2), (Dead, 3), (ArenaReaching, 4), (Battle, 5), (Win, 6),
          (RunningBattle, 7));

// Numbers can differ from ObstacleType for the same obstacle: Saw is 6 here and 3 there, so
// convert by name, not by cast.
GAME_ENUM(FailType, (Axe, 0), (Column, 1), (Hammer, 2), (RailColumn, 3), (RotatorDouble, 4), (Rotator, 5), (Saw, 6),
          (SpikesSmall, 7), (SpikesMedium, 8), (SpikesLarge, 9), (RegularFight, 10), (BossFight, 11),
          (GymFirstFight, 12), (GymSecondFight, 13), (GymThirdFight, 14), (Wall, 15));

GAME_ENUM(HeroDamageSource, (Obstacle, 0), (Squad, 1));

GAME_ENUM(Direction, (Unknown, 0), (Left, 1), (Right, 2), (Forward, 3), (Backward, 4));

GAME_ENUM(TutorialType, (None, 0), (Moving, 1), (Tapping, 2));

GAME_ENUM(DebugVariable, (Unknown, 0), (VexlingsMode, 1), (HideInterface, 2), (CreativeText, 3),
          (AggressiveEnemies, 4), (Shadows, 5), (Quality, 6), (HeroSpeed, 7), (BallsAtStart, 8));

} // namespace Game
