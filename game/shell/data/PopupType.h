/*
 * Keeps the string keys of popups and the physics tags in one place, so that a name is spelled
 * once. Both structs hold constants only and carry no state. The constants are plain C string
 * pointers, so == between two of them compares addresses; compare the text through
 * std::string_view or strcmp.
 */
#pragma once

namespace Game {

// The popups' names (each constant equals its name).
struct PopupType {
    static constexpr const char* Unknown = "Unknown";
    // Its argument, AdLoaderPopupData, has const members: it can be copied but not assigned over.
    static constexpr const char* AdLoader = "AdLoader";
    static constexpr const char* Badges = "Badges";
    static constexpr const char* BadgeUnlock = "BadgeUnlock";
    static constexpr const char* Bonus = "Bonus";
    // Begins with the whole of another key, "Characters", so a lookup has to match the full name
    // and not a prefix.
    static constexpr const char* CharactersIntro = "CharactersIntro";
    static constexpr const char* Characters = "Characters";
    static constexpr const char* ChestRoom = "ChestRoom";
    static constexpr const char* DailyGifts = "DailyGifts";
    static constexpr const char* Fail = "Fail";
    static constexpr const char* LimitedOffer = "LimitedOffer";
    static constexpr const char* Missions = "Missions";
    static constexpr const char* Monsters = "Monsters";
    static constexpr const char* MonstersUpgrade = "MonstersUpgrade";
    static constexpr const char* MonsterUnlock = "MonsterUnlock";
    static constexpr const char* MonstersOffer = "MonstersOffer";
    static constexpr const char* NoInternet = "NoInternet";
    static constexpr const char* OneTimeOffer = "OneTimeOffer";
    static constexpr const char* Revive = "Revive";
    static constexpr const char* Settings = "Settings";
    static constexpr const char* SkinShop = "SkinShop";
    static constexpr const char* SkinTeasing = "SkinTeasing";
    static constexpr const char* Tournament = "Tournament";
    static constexpr const char* TournamentResult = "TournamentResult";
    static constexpr const char* Win = "Win";
    static constexpr const char* Words = "Words";
};

// The physics tags of the authored objects.
struct Tags {
    static constexpr const char* Ball = "Ball";
    static constexpr const char* Bullet = "Bullet";
    // Separate from Monster: an exact match on "Monster" does not find an object tagged "Boss".
    static constexpr const char* Boss = "Boss";
    static constexpr const char* Hero = "Hero";
    static constexpr const char* Monster = "Monster";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* Ragdoll = "Ragdoll";
};

} // namespace Game
