/*
 * One coroutine, started from Start, takes the effect list through play, wait and stop, then
 * destroys the object that carries it.
 */
#include "game/run/level/EffectsInitializer.h"

#include "engine/render/ParticleSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"

namespace Game {

void EffectsInitializer::Start() { StartCoroutine(WarmUp(Engine::Handle<EffectsInitializer>(this))); }

Engine::Routine EffectsInitializer::WarmUp(Engine::Handle<EffectsInitializer> self) {
    for (const auto& effect : self->_effects)
        if (Engine::ParticleSystem* live = effect.Get()) live->Play(true);
    Engine::NextFrame first;
    co_await first;
    Engine::NextFrame second;
    co_await second;
    // The object may have gone during the two waits, and the effect list goes with it, so the
    // handle is tested before it is used again.
    if (!self) co_return;
    for (const auto& effect : self->_effects)
        if (Engine::ParticleSystem* live = effect.Get()) live->Stop(true);
    Engine::Object::DestroyImmediate(&self->GetGameObject());
}

void EffectsInitializer::OnCloned(const Engine::CloneMap& map) {
    for (auto& effect : _effects) effect = map.Remap(effect);
}

} // namespace Game
