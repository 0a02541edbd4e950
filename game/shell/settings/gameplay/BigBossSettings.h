#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The big boss behind the last arena of a boss level and its exchange of shots with the
// companion (never acts in play).
class BigBossSettings {
public:
    Engine::Vector3 ArenaOffset{0.0f};
    float BossScale = 1.0f;
    float WinAnimationSpeed = 0.5f;
    float DyingAnimationSpeed = 0.5f;
    // Blue for the companion's shots, red for the boss's.
    TemplateRef BlueProjectilePrefab;
    TemplateRef BlueImpactPrefab;
    TemplateRef RedProjectilePrefab;
    TemplateRef RedImpactPrefab;
    float ProjectileScale = 1.0f;
    float ImpactScale = 1.0f;
    int BattleCycles = 3;
    float BattleDamage = 0.25f;
    float BattleDelay = 0.0f;
    float AttackDelay = 0.15f;
    float ShotDuration = 0.0f;

    ENGINE_JSON_FIELDS(BigBossSettings, ArenaOffset, BossScale, WinAnimationSpeed, DyingAnimationSpeed, BlueProjectilePrefab,
                       BlueImpactPrefab, RedProjectilePrefab, RedImpactPrefab, ProjectileScale, ImpactScale, BattleCycles,
                       BattleDamage, BattleDelay, AttackDelay, ShotDuration)
};
REFLECT_TYPE(BigBossSettings);

} // namespace Game
