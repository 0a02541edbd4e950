/*
 * Numbers what describes a monster and its attacks: kind, size, state, progress and effects.
 * Several of these integers leave the program, in level files as well as in the stored state, so
 * existing numbers must stay fixed and new members need unused ones.
 */
#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

// The kinds of monsters; Unknown means no monster. The values are stored in "MonstersState".
GAME_ENUM(MonsterType, (Unknown, 0), (Bat, 1), (Bird, 2), (Blossom, 3), (Bumble, 4), (Cactus, 5), (Cat, 6),
          (DarkDragon, 7), (Dog, 8), (Dragon, 9), (Flora, 10), (Flower, 11), (Haunt, 12), (Hermit, 13),
          (Horror, 14), (Mole, 15), (Mushroom, 16), (Phantom, 17), (Plant, 18), (Rabbit, 19), (Reaper, 20),
          (Scorpion, 21), (Shade, 22), (Snake, 23), (Spider, 24), (Werewolf, 25), (Worm, 26), (Angel, 27),
          (Death, 28), (Flame, 29), (Icicle, 30), (Wind, 31), (Shellgun, 32), (Sproutback, 33), (Emberwing, 34),
          (Jawtide, 35), (Brookbill, 36), (Oracloid, 37), (BigYellow, 38));

// Level files hold this number for a monster gate, and enemy team records write it to JSON.
GAME_ENUM(MonsterSize, (Small, 0), (Medium, 1), (Large, 2));

// A monster is active unless Idle, DeadOnBattle or DeadOnTrack.
GAME_ENUM(MonsterState, (Idle, 0), (Running, 1), (ArenaReaching, 2), (Battle, 3), (DeadOnBattle, 4), (DeadOnTrack, 5),
          (RunningBattle, 6));

GAME_ENUM(MonsterCategory, (Good, 0), (Bad, 1));

// Zero-based: First is 0, so Third is 2 in a level file.
GAME_ENUM(MonsterIndex, (First, 0), (Second, 1), (Third, 2), (Fourth, 3), (Fifth, 4));

// Unlock state of a monster type; stored in "MonstersState".
GAME_ENUM(MonsterProgressState, (Locked, 0), (Unlocked, 1), (Owned, 2), (Hidden, 3));

// Numbered apart from MonsterState: Idle is 4 here and 0 there.
GAME_ENUM(MonsterAnimationType, (Attack, 0), (BattleCry, 1), (Damage, 2), (Die, 3), (Idle, 4), (Running, 5));

GAME_ENUM(EnemyType, (Passive, 0), (Normal, 1), (Aggressive, 2));

// Not interchangeable with GateColor: Green is 1 here and 2 there, and Pink has no gate colour.
GAME_ENUM(OrbType, (Orange, 0), (Green, 1), (Blue, 2), (Purple, 3), (Pink, 4), (Yellow, 5));

GAME_ENUM(ProjectileType, (FireballSmall, 0), (Fireball, 1), (BlackHole, 2), (Blue, 3), (BlueSmall, 4), (Darkness, 5),
          (Electro, 6), (ElectroBall, 7), (ElectroSmall, 8), (Green, 9), (GreenBlue, 10), (IceBall, 11), (Icicle, 12),
          (Pink, 13), (Poison, 14), (Purple, 15), (Snowball, 16));

} // namespace Game
