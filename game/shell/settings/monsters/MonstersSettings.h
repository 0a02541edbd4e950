#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/data/SplinePosition.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/loading/SettingsSource.h"
#include "game/shell/settings/monsters/MonsterSettingsData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game {

// The monsters of both sides: movement, formation, costs, highlights, squad places and the
// design of every monster type.
class MonstersSettings {
public:
    TemplateRef MonsterPrefab; // MonsterView
    float RotationTime = 0.0f;
    MonsterSize FastFightingSize = MonsterSize::Small;
    float HealValue = 0.0f;
    float ActivationSpeedMultiplier = 0.0f;
    // A squad monster's catch-up toward its formation slot, distance per fixed step (times its
    // speed multiplier), and the share of its side gap closed per fixed step (clamped to 0..1).
    float LocalSpeed = 0.0f;
    float OffsetLerp = 0.0f;
    // Distance per fixed step, as the hero's (the enemy team runs with it).
    float RunningSpeedZ = 0.15f;
    float MaxMoveOffsetX = 0.0f;
    float MaxHeroMoveOffsetX = 0.0f;
    float PositionSpacing = 0.0f;
    float PositionOffset = 0.0f;
    Engine::Vector3 BigBossFightPosition{0.0f};
    int SmallMonsterCost = 0;
    int MediumMonsterCost = 0;
    int LargeMonsterCost = 0;
    float HighlightValue = 0.0f;
    float VexlingHighlightValue = 0.0f;
    float DesaturateDuration = 0.0f;
    float DesaturateDelay = 0.0f;
    float UpgradeStartScale = 0.0f;
    float UpgradeDuration = 0.0f;
    float DowngradeDuration = 0.0f;
    float DowngradeStartScale = 0.0f;
    float PulseDuration = 0.0f;
    Engine::AnimationCurve PulseCurve;
    Engine::Color HighlightColor;
    Engine::Color UpgradeColor;
    Engine::Color DowngradeColor;
    std::string VexlingsPath;               // content folder of the special monster set
    std::vector<std::string> VexlingsNames; // its designs in that folder
    Engine::Vector3 CompanionPosition{0.0f};
    SplinePosition BossSquadPosition;
    std::vector<SplinePosition> _smallSquadOffset; // the places of a squad of 2
    std::vector<SplinePosition> _largeSquadOffset; // the places of a squad of 3
    TemplateRef MonstersBadViewPrefab;             // MonstersBadView

    // Builds the lookup by type from the listed designs; in development builds also reads the
    // special set: settings/<VexlingsPath><name>.json for each name, from `source` (the content
    // folder when none is given). A type listed twice, or a special design that cannot be read,
    // throws std::logic_error naming it.
    void Initialize(bool isDevVersion, const Settings::ISettingsSource* source = nullptr);
    // The design of the type (after Initialize); throws std::out_of_range for a type without one.
    MonsterSettingsData& GetMonsterData(MonsterType type) const;
    // (PositionSpacing × index − PositionSpacing × (total − 1) / 2, 0, ±PositionOffset): + for Bad,
    // − for Good.
    Engine::Vector3 GetFightPosition(int index, int total, MonsterCategory category) const;
    float GetHealthPoints(MonsterSize size) const;
    int GetCost(MonsterSize size) const;
    // With maxIndex 3 the large-squad places 0 to 2, else the small-squad places 0 and 1; (0, 0)
    // for any other index.
    SplinePosition GetSquadPosition(int index, int maxIndex) const;
    SplinePosition GetCenterSquadPosition() const;

    const std::vector<std::shared_ptr<MonsterSettingsData>>& Data() const { return _data; }
    const std::vector<float>& HealthPoints() const { return _healthPoints; }

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(MonstersSettings, MonsterPrefab, RotationTime, FastFightingSize, HealValue,
                       ActivationSpeedMultiplier, LocalSpeed, OffsetLerp, RunningSpeedZ, MaxMoveOffsetX,
                       MaxHeroMoveOffsetX, PositionSpacing, PositionOffset, BigBossFightPosition, SmallMonsterCost,
                       MediumMonsterCost, LargeMonsterCost, HighlightValue, VexlingHighlightValue, DesaturateDuration,
                       DesaturateDelay, UpgradeStartScale, UpgradeDuration, DowngradeDuration, DowngradeStartScale,
                       PulseDuration, PulseCurve, HighlightColor, UpgradeColor, DowngradeColor, VexlingsPath,
                       VexlingsNames, CompanionPosition, BossSquadPosition, _smallSquadOffset, _largeSquadOffset,
                       MonstersBadViewPrefab, _healthPoints, _data)

private:
    std::vector<float> _healthPoints; // by MonsterSize
    std::vector<std::shared_ptr<MonsterSettingsData>> _data;
    std::map<MonsterType, std::shared_ptr<MonsterSettingsData>> _dataByType; // built by Initialize
};
REFLECT_TYPE(MonstersSettings);

} // namespace Game
