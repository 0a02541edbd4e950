/*
 * Ties the asset paths named in the monster settings to factories that draw sprites or build
 * animation clips in code. Each usable entry yields a path, and a lambda holding the monster type
 * plus a size or pixel count is registered under it; the drawing or building happens when the
 * factory runs, not here. Entries without a path are passed over, and types with no look are
 * logged instead of registered. Both RegisterMonsterContent overloads do the clips design by
 * design and then the sprites.
 */
#include "game/content/monsters/MonsterContent.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/content/monsters/MonsterLooks.h"
#include "game/content/monsters/MonsterRig.h"
#include "game/content/monsters/MonsterSprites.h"
#include "game/shell/assets/AssetReference.h"
#include "game/shell/settings/monsters/MonsterSettingsData.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"
#include "game/shell/settings/monsters/MonstersSettings.h"

#include <stdexcept>

namespace Game {

namespace {

// Indexed by evolution: the first evolution of a design is built Small, the second Medium, the
// third Large, so the order here matters.
constexpr MonsterSize Sizes[] = {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large};

void RegisterSprites(const std::vector<MonsterSpriteData>& list, int pixels, const char* kind) {
    for (const MonsterSpriteData& entry : list) {
        auto path = entry.LoadableSprite.GetAssetPath();
        if (!path) continue;
        if (!FindMonsterLook(entry.Type)) {
            Engine::Log::Warning(std::string("No monster look for the ") + kind + " sprite of " + ToString(entry.Type) +
                                 " at " + *path + "; it is not drawn.");
            continue;
        }
        // Copied out so the lambda holds a plain value; it may run long after the settings list is
        // gone.
        const MonsterType type = entry.Type;
        // Drawn on first load, so start-up pays only for the sprites a screen shows.
        Engine::Resources::RegisterFactory<Engine::Sprite>(*path, [type, pixels] { return DrawMonsterSprite(type, pixels); });
    }
}

} // namespace

void RegisterMonsterClips(const MonsterSettingsData& design) {
    if (!FindMonsterLook(design.Type)) {
        Engine::Log::Warning("No monster look for the design of " + ToString(design.Type) + "; its clips are not built.");
        return;
    }
    // Stops at whichever runs out first: a design with two evolutions gets Small and Medium clips,
    // and a fourth evolution would get none.
    for (size_t i = 0; i < design.Evolutions.size() && i < std::size(Sizes); ++i) {
        const MonsterSize size = Sizes[i];
        for (const MonsterAnimationData& entry : design.Evolutions[i].Animations()) {
            auto path = entry.AnimationReference.GetAssetPath();
            if (!path) continue;
            const MonsterType type = design.Type;
            const MonsterAnimationType animation = entry.Type;
            Engine::Resources::RegisterFactory<Engine::AnimationClip>(
                *path, [type, size, animation] { return BuildMonsterClip(type, size, animation); });
        }
    }
}

void RegisterMonsterSprites(const MonstersServiceSettings& settings) {
    RegisterSprites(settings.SmallSpritesData, SmallMonsterSpritePixels, "small");
    RegisterSprites(settings.PreviewSpritesData, PreviewMonsterSpritePixels, "preview");
}

void RegisterMonsterContent(const std::vector<std::shared_ptr<MonsterSettingsData>>& designs,
                            const MonstersServiceSettings& settings) {
    for (const auto& design : designs)
        if (design) RegisterMonsterClips(*design);
    RegisterMonsterSprites(settings);
}

void RegisterMonsterContent(const MonstersSettings& monsters, const MonstersServiceSettings& settings) {
    for (MonsterType type : EnumMembers<MonsterType>()) {
        if (type == MonsterType::Unknown) continue;
        // The try sits inside the loop so that a type without a design is skipped and the
        // remaining types still register.
        try {
            RegisterMonsterClips(monsters.GetMonsterData(type));
        } catch (const std::out_of_range&) {
            // No design for this type in this build (the special set outside development builds).
        }
    }
    RegisterMonsterSprites(settings);
}

} // namespace Game
