/*
 * Each clip gets its own AudioSource component, with clip and volume set before the voice is
 * prepared; the caller receives a raw pointer to it.
 */
#include "game/ui/sound/SoundSourceContainer.h"

#include "engine/scene/GameObject.h"

namespace Game {

Engine::AudioSource* SoundSourceContainer::RegisterSound(std::shared_ptr<const Engine::AudioClip> clip, float volume) {
    auto* source = GetGameObject().AddComponent<Engine::AudioSource>();
    source->PlayOnAwake = false;
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->PrepareVoice();
    return source;
}

} // namespace Game
