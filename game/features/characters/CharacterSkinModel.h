#pragma once

#include "engine/json/Json.h"
#include "game/shell/data/GameEnum.h"

#include <cstdint>

namespace Game {

// Applied is the active character.
GAME_ENUM(CharacterSkinState, (Unlocked, 0), (Locked, 1), (Applied, 2));

// One roster entry as the player has it.
struct CharacterSkinModel {
    int32_t Index = 0;      // position in CharactersSettings.Skins
    int32_t AdsCounter = 0; // videos watched towards the unlock
    CharacterSkinState State = CharacterSkinState::Locked;

    bool IsOwned() const { return State == CharacterSkinState::Unlocked || State == CharacterSkinState::Applied; }
    void CopyFrom(const CharacterSkinModel& other) {
        AdsCounter = other.AdsCounter;
        State = other.State;
    }

    ENGINE_JSON_FIELDS(CharacterSkinModel, Index, AdsCounter, State)
};

} // namespace Game
