#pragma once

// The game's shared events, every holder.
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/CharactersEvents.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/GunsEvents.h"
#include "game/shell/events/KeyboardEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/events/TouchEvents.h"
