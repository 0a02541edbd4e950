#pragma once

#include "engine/json/Json.h"
#include "engine/math/Vector.h"
#include "engine/spline/Spline.h"
#include "game/shell/data/GateEnums.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/data/SplineJson.h"

#include <string>
#include <string_view>
#include <vector>

// The authored level: the road and what stands along it. Level files are JSON objects with
// these records' fields under their own names (enumerations as integers, vectors as {x, y, z},
// rotations as {x, y, z, w}); absent fields keep the defaults below.
namespace Game {

// Throws JsonError naming the field when the value is no member of its enumeration.
template <GameEnum E>
void RequireMember(E value, std::string_view field) {
    if (!IsDefined(value))
        throw Engine::JsonError("." + std::string(field) + ": " + ToString(value) + " names no member");
}

struct SkinPlaceholderData {
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    ENGINE_JSON_FIELDS(SkinPlaceholderData, Position, Rotation)
};

struct LetterPlaceholderData {
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    ENGINE_JSON_FIELDS(LetterPlaceholderData, Position, Rotation)
};

struct MonsterGateLevelData {
    GateColor Color = GateColor::Orange;
    Game::MonsterIndex MonsterIndex = Game::MonsterIndex::First;
    Game::MonsterSize MonsterSize = Game::MonsterSize::Small;
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    int Capacity = 0;
    ENGINE_JSON_FIELDS(MonsterGateLevelData, Color, MonsterIndex, MonsterSize, Position, Rotation, Capacity)
    void OnAfterJsonRead() const {
        RequireMember(Color, "Color");
        RequireMember(MonsterIndex, "MonsterIndex");
        RequireMember(MonsterSize, "MonsterSize");
    }
};

struct EvoGateLevelData {
    EvoGateType Type = EvoGateType::Upgrade;
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    bool IsMovable = false;
    int Capacity = 0;
    ENGINE_JSON_FIELDS(EvoGateLevelData, Type, Position, Rotation, IsMovable, Capacity)
    void OnAfterJsonRead() const { RequireMember(Type, "Type"); }
};

struct ChestGateLevelData {
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    int Capacity = 0;
    int Rewards = 0;
    ENGINE_JSON_FIELDS(ChestGateLevelData, Position, Rotation, Capacity, Rewards)
};

struct GunGateLevelData {
    GunGateType GateType = GunGateType::Rate;
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    int Capacity = 0;
    float UpgradeStep = 0.0f;
    ENGINE_JSON_FIELDS(GunGateLevelData, GateType, Position, Rotation, Capacity, UpgradeStep)
    void OnAfterJsonRead() const { RequireMember(GateType, "GateType"); }
};

struct ObstacleLevelData {
    ObstacleType Type = ObstacleType::Unknown;
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    bool IsFlipped = false;
    bool IsInverted = false;
    ENGINE_JSON_FIELDS(ObstacleLevelData, Type, Position, Rotation, IsFlipped, IsInverted)
    void OnAfterJsonRead() const { RequireMember(Type, "Type"); }
};

struct WallLevelData {
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    int Count = 0;
    ENGINE_JSON_FIELDS(WallLevelData, Position, Rotation, Count)
};

struct SpikesData {
    SpikesSize Size = SpikesSize::Small;
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    ENGINE_JSON_FIELDS(SpikesData, Size, Position, Rotation)
    void OnAfterJsonRead() const { RequireMember(Size, "Size"); }
};

struct ObjectLevelData {
    LevelObjectType Type = LevelObjectType::Unknown;
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();
    ENGINE_JSON_FIELDS(ObjectLevelData, Type, Position, Rotation)
    void OnAfterJsonRead() const { RequireMember(Type, "Type"); }
};

// One authored level; the levels service hands it out and the level controller builds it.
struct LevelData {
    std::string Name;
    bool IsTutorial = false;
    int ID = 0;
    // Not authored: set at the settings load when the level's file could not be read whole, so
    // it is never played (the first regular level stands in).
    bool IsBroken = false;
    // The squad limit of the level (the model clamps it to 2..3).
    int MaxSquadSize = 3;
    Engine::Spline Spline;
    SkinPlaceholderData SkinPlaceholder;
    LetterPlaceholderData LetterPlaceholder;
    std::vector<MonsterGateLevelData> Gates;
    std::vector<EvoGateLevelData> EvoGates;
    std::vector<ChestGateLevelData> ChestGates;
    std::vector<GunGateLevelData> GunGates;
    std::vector<SpikesData> Spikes;
    std::vector<WallLevelData> Walls;
    std::vector<ObstacleLevelData> Obstacles;
    std::vector<ObjectLevelData> Objects;

    ENGINE_JSON_FIELDS(LevelData, Name, IsTutorial, ID, MaxSquadSize, Spline, SkinPlaceholder, LetterPlaceholder, Gates,
                       EvoGates, ChestGates, GunGates, Spikes, Walls, Obstacles, Objects)
};

} // namespace Game
