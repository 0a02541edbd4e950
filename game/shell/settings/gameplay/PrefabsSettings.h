/*
 * Gathers in one settings object the template references for the pieces of a level: the arena,
 * gates, pickups, obstacles, walls, spikes and road segments. It has no logic of its own. The
 * references are filled when the settings are read from JSON, and the members are public, so they
 * are used without accessors.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The template objects of the level elements, each named after the view it holds.
class PrefabsSettings {
public:
    // The trailing comment on each line names the view the template has to hold. All slots share
    // the type TemplateRef, so the compiler cannot catch a template put in the wrong one.
    TemplateRef ArenaViewPrefab;             // MiddleArenaView
    TemplateRef MonsterGatePrefab;           // MonsterGateView
    TemplateRef EvoGatePrefab;               // EvoGateView
    TemplateRef ChestGatePrefab;             // ChestGateView
    TemplateRef GunGatePrefab;               // GunGateView
    TemplateRef HealGatePrefab;              // HealGateView
    TemplateRef VexballPrefab;               // BallView
    // Shares BallView with VexballPrefab, so the view type alone does not tell the two apart.
    TemplateRef VexballEggPrefab;            // BallView
    TemplateRef EnergyPrefab;                // EnergyView
    TemplateRef UpgraderPrefab;              // UpgraderView
    TemplateRef DowngraderPrefab;            // DowngraderView
    TemplateRef GemPrefab;                   // GemView
    TemplateRef KeyPrefab;                   // KeyView
    TemplateRef HealSpherePrefab;            // HealSphereView
    TemplateRef LetterPrefab;                // WordsLetterView
    TemplateRef ObstacleAxePrefab;           // ObstacleAxeView
    TemplateRef ObstacleColumnPrefab;        // ObstacleColumnView
    TemplateRef ObstacleHammerPrefab;        // ObstacleHammerView
    TemplateRef ObstacleRailColumnPrefab;    // ObstacleRailColumnView
    TemplateRef ObstacleRotatorPrefab;       // ObstacleRotatorView
    TemplateRef ObstacleRotatorDoublePrefab; // ObstacleRotatorDoubleView
    TemplateRef ObstacleSawPrefab;           // ObstacleSawView
    TemplateRef DamageableWallPrefab;        // DamageableWallView
    // Each spike size is a template with its own view type, so another size needs another member.
    TemplateRef SpikesSmallPrefab;           // SpikesSmallView
    TemplateRef SpikesMediumPrefab;          // SpikesMediumView
    TemplateRef SpikesLargePrefab;           // SpikesLargeView
    TemplateRef InfiniteRoadSegmentPrefab;   // InfiniteRoadSegmentView

    // A new template needs both a member above and its name in this list; a member left out here
    // would keep its default reference.
    ENGINE_JSON_FIELDS(PrefabsSettings, ArenaViewPrefab, MonsterGatePrefab, EvoGatePrefab, ChestGatePrefab, GunGatePrefab,
                       HealGatePrefab, VexballPrefab, VexballEggPrefab, EnergyPrefab, UpgraderPrefab, DowngraderPrefab,
                       GemPrefab, KeyPrefab, HealSpherePrefab, LetterPrefab, ObstacleAxePrefab, ObstacleColumnPrefab,
                       ObstacleHammerPrefab, ObstacleRailColumnPrefab, ObstacleRotatorPrefab,
                       ObstacleRotatorDoublePrefab, ObstacleSawPrefab, DamageableWallPrefab, SpikesSmallPrefab,
                       SpikesMediumPrefab, SpikesLargePrefab, InfiniteRoadSegmentPrefab)
};
REFLECT_TYPE(PrefabsSettings);

} // namespace Game
