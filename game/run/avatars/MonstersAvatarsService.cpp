/*
 * Copies a requested type's sprite reference from the settings into _loaded and does the loading,
 * lookup and release through that copy. An entry appears when its load begins, so its presence
 * alone does not mean there is a picture to hand out.
 */
#include "game/run/avatars/MonstersAvatarsService.h"

#include "engine/core/Log.h"
#include "game/shell/data/GameEnum.h"

#include <utility>

namespace Game {

MonstersAvatarsService::MonstersAvatarsService(std::shared_ptr<MonstersAvatarsSettings> settings) : _settings(std::move(settings)) {}

const SpriteReference* MonstersAvatarsService::Find(MonsterType type) const {
    for (const AvatarSpriteData& data : _settings->SpriteData()) {
        if (data.Type == type) return &data.Sprite;
    }
    return nullptr;
}

Engine::Routine MonstersAvatarsService::LoadSprite(MonsterType type) {
    if (_loaded.count(type)) co_return;
    const SpriteReference* reference = Find(type);
    if (!reference || !reference->IsValid()) {
        Engine::Log::Warning("[MonstersAvatarsService] No avatar sprite for " + ToString(type) + ".");
        co_return;
    }
    // Entered before the wait, so a second request for the type ends at once even while the first
    // is still loading. Map nodes keep their address, so held stays valid when other types are
    // added meanwhile.
    SpriteReference& held = _loaded.emplace(type, *reference).first->second;
    Engine::Routine load = held.LoadAsync();
    co_await std::move(load);
}

bool MonstersAvatarsService::IsLoaded(MonsterType type) const {
    auto it = _loaded.find(type);
    return it != _loaded.end() && it->second.IsLoaded();
}

std::shared_ptr<Engine::Sprite> MonstersAvatarsService::GetSprite(MonsterType type) const {
    auto it = _loaded.find(type);
    if (it == _loaded.end() || !it->second.IsLoaded()) return nullptr;
    return it->second.GetInstance();
}

void MonstersAvatarsService::ReleaseSprites() {
    for (auto& [type, reference] : _loaded) reference.Release();
    _loaded.clear();
}

} // namespace Game
