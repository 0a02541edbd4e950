#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/random/Pcg32.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "game/ui/sound/SoundID.h"
#include "game/ui/sound/SoundSettings.h"
#include "game/ui/sound/SoundSourceContainer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game {

// Plays the game's sound effects by id, with the rules the settings give each id: its clips in
// turn or at random, its volume and its minimum interval. Every audio source is made when the
// service is built, one per clip, on the persistent object "SoundSourceContainer"; playing
// allocates nothing.
class SoundService {
public:
    static constexpr const char* ContainerName = "SoundSourceContainer";

    // The player of one id.
    class SoundPlayer {
    public:
        // `seed` starts the player's own generator (the random clip choice).
        SoundPlayer(std::vector<Engine::Handle<Engine::AudioSource>> sources, SoundData data, uint64_t seed);

        // One clip at the entry's volume x `volume`, unless the entry has no clips or the last
        // play was less than its minimum interval of unscaled time ago (then the request is
        // dropped, not delayed).
        void Play(float volume);

        const SoundData& Data() const { return _data; }
        size_t SourceCount() const { return _sources.size(); }

    private:
        void PlayInternal(float volume);

        std::vector<Engine::Handle<Engine::AudioSource>> _sources;
        SoundData _data;
        Engine::Pcg32 _randomizer;
        float _timeStamp = 0.0f;
        int _previousRandomIndex = -1;
        int _iteration = 0;
    };

    explicit SoundService(std::shared_ptr<SoundSettings> settings);
    ~SoundService();
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // One clip of the id at its volume x `volume`; an id without an entry logs an error each time.
    void PlaySound(SoundID soundID, float volume = 1.0f);

    // The container object's component; null once the object is gone.
    SoundSourceContainer* Container() const { return _container.Get(); }
    // The player of an id, null when the settings have none (tests and tools).
    const SoundPlayer* Player(SoundID soundID) const;

private:
    void LogError(const std::string& message) const;

    std::string _className = "SoundService";
    Engine::Handle<SoundSourceContainer> _container;
    std::map<SoundID, SoundPlayer> _soundsById;
    std::shared_ptr<SoundSettings> _settings;
};
REFLECT_TYPE(SoundService);

} // namespace Game
