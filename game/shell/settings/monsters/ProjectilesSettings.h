#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The particle templates of one kind of projectile: a designer asset of its own
// (settings/projectiles/<name>.json), listed by the projectiles settings.
class ProjectileData {
public:
    ProjectileType Type() const { return _type; }
    const TemplateRef& FlashPrefab() const { return _flashPrefab; }
    const TemplateRef& HitPrefab() const { return _hitPrefab; }
    const TemplateRef& ProjectilePrefab() const { return _projectilePrefab; }

    ENGINE_JSON_FIELDS(ProjectileData, _type, _flashPrefab, _hitPrefab, _projectilePrefab)

private:
    ProjectileType _type = ProjectileType::FireballSmall;
    TemplateRef _flashPrefab;
    TemplateRef _hitPrefab;
    TemplateRef _projectilePrefab;
};

namespace Settings {
template <>
struct NamedAssetFolder<ProjectileData> {
    static constexpr const char* Value = "settings/projectiles";
};
} // namespace Settings

// The projectiles monsters shoot.
class ProjectilesSettings {
public:
    TemplateRef ProjectilePrefab; // ProjectileView

    // The entry of the type; throws std::out_of_range for a type without one.
    const ProjectileData& GetData(ProjectileType type) const;
    const std::vector<std::shared_ptr<ProjectileData>>& ProjectilesData() const { return _projectilesData; }

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(ProjectilesSettings, ProjectilePrefab, _projectilesData)
    void OnAfterJsonRead() { _dataByType.reset(); }

private:
    std::vector<std::shared_ptr<ProjectileData>> _projectilesData;
    mutable std::optional<std::map<ProjectileType, std::shared_ptr<ProjectileData>>> _dataByType; // built on first use
};
REFLECT_TYPE(ProjectilesSettings);

} // namespace Game
