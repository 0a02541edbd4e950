#include "game/ui/sound/SoundService.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Game {

SoundService::SoundPlayer::SoundPlayer(std::vector<Engine::Handle<Engine::AudioSource>> sources, SoundData data, uint64_t seed)
    : _sources(std::move(sources)), _data(std::move(data)),
      _randomizer(seed, static_cast<uint64_t>(static_cast<int32_t>(_data.Id))) {}

void SoundService::SoundPlayer::Play(float volume) {
    if (_sources.empty()) return;
    if (_data.MinInterval > 0.0f) {
        const float now = Engine::Time::UnscaledTime();
        if (now - _timeStamp < _data.MinInterval) return;
        _timeStamp = now;
    }
    PlayInternal(volume);
}

void SoundService::SoundPlayer::PlayInternal(float volume) {
    const int count = static_cast<int>(_sources.size());
    int index = 0;
    if (_data.Randomize) {
        int drawn = static_cast<int>(_randomizer.NextBounded(static_cast<uint32_t>(count)));
        if (drawn == _previousRandomIndex) ++drawn;
        index = drawn % count;
        // Kept after the modulo: a draw past the last clip wraps to the first, and the next draw
        // still tells that clip apart, so no clip plays twice running.
        _previousRandomIndex = index;
    } else {
        index = _iteration % count;
        _iteration = (_iteration + 1) % count;
    }
    if (Engine::AudioSource* source = _sources[static_cast<size_t>(index)].Get()) {
        source->SetVolume(_data.Volume * volume);
        source->Play();
    }
}

SoundService::SoundService(std::shared_ptr<SoundSettings> settings) : _settings(std::move(settings)) {
    Engine::GameObject* object = Engine::GameObject::Create(ContainerName);
    Engine::Object::DontDestroyOnLoad(object);
    SoundSourceContainer* container = object->AddComponent<SoundSourceContainer>();
    _container = Engine::Handle<SoundSourceContainer>(container);
    if (!_settings) return;
    // Each player's generator starts from the engine generator's state, which a seeded run sets:
    // the same seed gives the same random clips. Reading the state draws nothing from it.
    const uint64_t seed = Engine::Random::GetState().Value;
    for (const SoundData& data : _settings->Sounds()) {
        if (data.Id == SoundID::None) {
            LogError("Trying to add sound without ID.");
            continue;
        }
        if (_soundsById.contains(data.Id)) {
            LogError("Trying to add sound twice. Sound ID = " + ToString(data.Id));
            continue;
        }
        std::vector<Engine::Handle<Engine::AudioSource>> sources;
        for (const SoundClipRef& clipRef : data.Sounds) {
            // A clip that cannot be read is left out (the resources log its path).
            std::shared_ptr<const Engine::AudioClip> clip = clipRef.IsSet() ? Engine::AudioClip::Load(clipRef.Path) : nullptr;
            if (!clip) continue;
            sources.emplace_back(container->RegisterSound(std::move(clip), data.Volume));
        }
        _soundsById.emplace(data.Id, SoundPlayer(std::move(sources), data, seed));
    }
}

SoundService::~SoundService() {
    if (SoundSourceContainer* container = _container.Get()) Engine::Object::Destroy(&container->GetGameObject());
}

void SoundService::PlaySound(SoundID soundID, float volume) {
    auto it = _soundsById.find(soundID);
    if (it == _soundsById.end()) {
        LogError("There is no sound with ID = " + ToString(soundID));
        return;
    }
    it->second.Play(volume);
}

const SoundService::SoundPlayer* SoundService::Player(SoundID soundID) const {
    auto it = _soundsById.find(soundID);
    return it == _soundsById.end() ? nullptr : &it->second;
}

void SoundService::LogError(const std::string& message) const {
    Engine::Log::Error("<color=red>[" + _className + "] " + message + "</color>");
}

} // namespace Game
