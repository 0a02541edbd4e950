#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "game/run/level/LevelView.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"
#include "game/shell/state/MonsterData.h"

#include <memory>
#include <string>

namespace Engine {
class Transform;
}

namespace Game {

class MonsterEvolutionView;
class MonsterSettingsData;
class MonsterView;

// Builds a monster's scene object: the monster template under the good or the bad root, its
// three evolutions, its projectile effects and, for the squad, its orb. Everything a monster
// needs is checked before anything is built: an unknown type, a type without a design, a
// missing design entry, a template or clip that is not loaded are refused with a
// std::logic_error naming the type and the path, and leave nothing behind.
class MonstersFactory {
public:
    static constexpr const char* GoodLayerName = "MonstersGood";

    // The good root, "MonstersGood", is made under the level view, so the squad moves with the level.
    MonstersFactory(LevelView& levelView, MonstersBadView& badView, std::shared_ptr<MonstersSettings> monstersSettings,
                    std::shared_ptr<ProjectilesSettings> projectilesSettings, std::shared_ptr<OrbsSettings> orbsSettings);

    // A new monster of the type for the side, with a new model of the type. The design list must
    // have been initialised (MonstersSettings::Initialize).
    MonsterDataPtr CreateMonsterData(MonsterType type, MonsterCategory category);
    // The evolution of the size under the view's container, registered with the view.
    void CreateEvolution(MonsterView& view, const MonsterSettingsData& data, MonsterSize size);
    // The evolution of the size under the parent: inactive, its outline fitted, its clips set up.
    MonsterEvolutionView* CreateEvolution(const MonsterSettingsData& data, MonsterSize size, Engine::Transform& parent);
    // The Large evolution of the type under the parent (the big boss's body).
    MonsterEvolutionView* CreateBossView(MonsterType type, Engine::Transform& parent);

    Engine::Transform* GoodLayer() const { return _layer.Get(); }
    Engine::Transform* BadLayer() const { return _layerBad.Get(); }

private:
    const MonsterSettingsData& RequireDesign(MonsterType type) const;
    void RequireEvolution(const MonsterSettingsData& data, MonsterSize size) const;
    void RequireMonster(const MonsterSettingsData& data, MonsterCategory category) const;

    Engine::Handle<Engine::Transform> _layer;
    Engine::Handle<Engine::Transform> _layerBad;
    std::shared_ptr<MonstersSettings> _monstersSettings;
    std::shared_ptr<ProjectilesSettings> _projectilesSettings;
    std::shared_ptr<OrbsSettings> _orbsSettings;
};
REFLECT_TYPE(MonstersFactory);

} // namespace Game
