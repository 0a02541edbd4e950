/*
 * Shared event objects for monsters, joining bare signals with typed ones. The spawn events carry
 * records by type, one for a good monster, one for a bad monster and one for a team, and the
 * squad, damage and dying events carry a MonsterDataPtr that tells listeners which monster is
 * meant. The payload-free members name no monster, so a listener cannot tell from the event alone
 * which one it concerns.
 */
#pragma once

#include "framework/events/CorvaneEvent.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/data/MonsterRecords.h"
#include "game/shell/state/MonsterData.h"

namespace Game::Events {

// Monsters of the squad and the enemy team.
struct MonsterEvents {
    static inline const Corvane::Essence::CorvaneEvent<> Attack{};
    static inline const Corvane::Essence::CorvaneEvent<> ApplyDamage{};
    static inline const Corvane::Essence::CorvaneEvent<> Activated{};
    static inline const Corvane::Essence::CorvaneEvent<> Collected{};
    static inline const Corvane::Essence::CorvaneEvent<> Downgrade{};
    static inline const Corvane::Essence::CorvaneEvent<> CompanionDying{};
    static inline const Corvane::Essence::CorvaneEvent<> StateLoaded{};
    static inline const Corvane::Essence::CorvaneEvent<> Unlocked{};
    static inline const Corvane::Essence::CorvaneEvent<> Upgrade{};
    static inline const Corvane::Essence::CorvaneEvent<> UpgradeStart{};
    static inline const Corvane::Essence::CorvaneEvent<> UpgradeCompleted{};
    static inline const Corvane::Essence::CorvaneEvent<> RunningUpgradeCompleted{};
    static inline const Corvane::Essence::CorvaneEvent<> RunningDowngradeCompleted{};
    static inline const Corvane::Essence::CorvaneEvent<FailType> ObstacleCollided{};
    static inline const Corvane::Essence::CorvaneEvent<float> Growth{};
    static inline const Corvane::Essence::CorvaneEvent<MonsterSpawnData> SpawnGoodMonster{};
    static inline const Corvane::Essence::CorvaneEvent<BadMonsterData> SpawnBadMonster{};
    static inline const Corvane::Essence::CorvaneEvent<BadMonstersTeamData> SpawnBadMonsters{};
    // Separate from AddedToSquad though both carry the same pointer type, so a listener on the
    // wrong one compiles without complaint.
    static inline const Corvane::Essence::CorvaneEvent<MonsterDataPtr> AddToSquad{};
    static inline const Corvane::Essence::CorvaneEvent<MonsterDataPtr> AddedToSquad{};
    static inline const Corvane::Essence::CorvaneEvent<MonsterDataPtr> Damaged{};
    static inline const Corvane::Essence::CorvaneEvent<MonsterDataPtr> Dying{};
};

} // namespace Game::Events
