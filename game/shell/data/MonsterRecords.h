#pragma once

#include "engine/json/Json.h"
#include "engine/math/Vector.h"
#include "game/shell/data/MonsterEnums.h"

#include <array>
#include <span>

namespace Game {

// Spawn a good monster of a type and size at a place; Capacity is the gate's hit count.
struct MonsterSpawnData {
    MonsterType Type = MonsterType::Unknown;
    MonsterSize Size = MonsterSize::Small;
    Engine::Vector3 Position{0.0f};
    int Capacity = 0;

    MonsterSpawnData() = default;
    MonsterSpawnData(MonsterType type, MonsterSize size, const Engine::Vector3& position, int capacity)
        : Type(type), Size(size), Position(position), Capacity(capacity) {}
};

// One enemy monster: its type and size.
struct BadMonsterData {
    MonsterType Type = MonsterType::Unknown;
    MonsterSize Size = MonsterSize::Small;

    BadMonsterData() = default;
    BadMonsterData(MonsterType type, MonsterSize size) : Type(type), Size(size) {}
    bool operator==(const BadMonsterData&) const = default;

    ENGINE_JSON_FIELDS(BadMonsterData, Type, Size)
};

// An enemy team of three monsters.
struct BadMonstersTeamData {
    BadMonsterData MonsterA;
    BadMonsterData MonsterB;
    BadMonsterData MonsterC;

    BadMonstersTeamData() = default;
    BadMonstersTeamData(BadMonsterData a, BadMonsterData b, BadMonsterData c) : MonsterA(a), MonsterB(b), MonsterC(c) {}
    // A, B and C from entries 0, 1 and 2 of both arrays; throws std::invalid_argument when either
    // holds fewer than three entries.
    BadMonstersTeamData(std::span<const MonsterType> types, std::span<const MonsterSize> sizes);

    bool Contains(MonsterType type) const {
        return MonsterA.Type == type || MonsterB.Type == type || MonsterC.Type == type;
    }
    std::array<MonsterType, 3> GetTypes() const { return {MonsterA.Type, MonsterB.Type, MonsterC.Type}; }
    std::array<MonsterSize, 3> GetSizes() const { return {MonsterA.Size, MonsterB.Size, MonsterC.Size}; }
    bool operator==(const BadMonstersTeamData&) const = default;

    ENGINE_JSON_FIELDS(BadMonstersTeamData, MonsterA, MonsterB, MonsterC)
};

} // namespace Game
