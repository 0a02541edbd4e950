#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/interface/MonstersAvatarsSettings.h"

#include <map>
#include <memory>

namespace Game {

// The avatar pictures of the squad's monster types: loaded on request, handed out while loaded,
// released together.
class MonstersAvatarsService {
public:
    explicit MonstersAvatarsService(std::shared_ptr<MonstersAvatarsSettings> settings);

    // Loads the type's picture unless it is loaded; ends at once for a type without one (with a
    // warning).
    Engine::Routine LoadSprite(MonsterType type);
    bool IsLoaded(MonsterType type) const;
    // The loaded picture, or null.
    std::shared_ptr<Engine::Sprite> GetSprite(MonsterType type) const;
    // Gives back every picture loaded through this service.
    void ReleaseSprites();

private:
    const SpriteReference* Find(MonsterType type) const;

    std::shared_ptr<MonstersAvatarsSettings> _settings;
    // The references loaded (and held) so far, by type.
    std::map<MonsterType, SpriteReference> _loaded;
};
REFLECT_TYPE(MonstersAvatarsService);

} // namespace Game
