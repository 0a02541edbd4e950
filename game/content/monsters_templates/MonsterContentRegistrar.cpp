/*
 * Runs the whole monster registration from one settings container. At the component's first frame
 * it finds the container on its own object or a parent and passes it to the static registration,
 * which loads the settings if needed, gathers the designs once and gives that same list to the
 * content step and the template step.
 */
#include "game/content/monsters_templates/MonsterContentRegistrar.h"

#include "game/content/monsters_sprites/MonsterSpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/content/monsters/MonsterContent.h"
#include "game/content/monsters_templates/MonsterTemplates.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"

namespace Game {

void MonsterContentRegistrar::Register(SettingsContainer& settings) {
    if (!settings.IsLoaded()) settings.Load();
    auto monsters = settings.Get<MonstersSettings>();
    auto service = settings.Get<MonstersServiceSettings>();
    auto projectiles = settings.Get<ProjectilesSettings>();
    auto orbs = settings.Get<OrbsSettings>();
    // All four settings are checked before anything is registered, so a missing one leaves no
    // half-registered monsters: the error is logged and nothing is added.
    if (!monsters || !service || !projectiles || !orbs) {
        Engine::Log::Error("[MonsterContentRegistrar] The monster settings are missing: no monster can be built.");
        return;
    }
    // This list can hold more designs than the settings list, since it also takes in the special
    // set.
    const auto designs = AllMonsterDesigns(*monsters);
    RegisterMonsterContent(designs, *service);
    // The pictures of the collection and the previews, rendered from the rigs themselves.
    MonsterSpriteRenderer::Register(*service);
    RegisterMonsterTemplates(designs, *monsters, *projectiles, *orbs);
}

void MonsterContentRegistrar::Start() {
    SettingsContainer* settings = GetGameObject().GetComponentInParent<SettingsContainer>(true);
    if (!settings) {
        Engine::Log::Error("[MonsterContentRegistrar] No settings container on or above " + GetGameObject().Name() + ".");
        return;
    }
    Register(*settings);
}

} // namespace Game
