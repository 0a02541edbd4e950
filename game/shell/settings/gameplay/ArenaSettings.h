/*
 * Holds the meshes, colliders and heights for the normal and the large arena, as plain data
 * without checks of its own.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The main arena's two sizes.
class ArenaSettings {
public:
    MeshRef NormalArenaMesh;
    MeshRef LargeArenaMesh;
    MeshRef NormalColliderMesh;
    MeshRef LargeColliderMesh;
    // Each size has its own height, so changing one arena's mesh leaves the other's placement
    // alone.
    float NormalArenaPositionY = 0.0f;
    float LargeArenaPositionY = 0.0f;

    ENGINE_JSON_FIELDS(ArenaSettings, NormalArenaMesh, LargeArenaMesh, NormalColliderMesh, LargeColliderMesh,
                       NormalArenaPositionY, LargeArenaPositionY)
};
REFLECT_TYPE(ArenaSettings);

} // namespace Game
