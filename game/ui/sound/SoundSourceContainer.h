#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Game {

// The object that carries the sound service's audio sources: one source per clip.
class SoundSourceContainer : public Engine::Behaviour<SoundSourceContainer> {
public:
    // A new source on this object with the clip and volume, not playing on wake; its mixer voice
    // is made now, so the first play allocates nothing.
    Engine::AudioSource* RegisterSound(std::shared_ptr<const Engine::AudioClip> clip, float volume);
};

} // namespace Game
