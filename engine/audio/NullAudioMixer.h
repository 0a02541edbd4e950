#pragma once

#include "engine/audio/AudioMixer.h"

#include <string>
#include <vector>

namespace Engine {

// The mixer of headless runs and of SDL's dummy audio driver: no device and no sound, but the
// voices advance with the frame's unscaled time (so sources stop at their clip's end) and
// every play is recorded for tests and logs. The record holds the latest RecordCapacity plays at
// most: its slots (with their strings' storage) are made on the first play, when it is full the
// older half is forgotten, and the slots are reused, so a long headless run neither grows the record nor allocates per sound.
class NullAudioMixer : public AudioMixer {
public:
    struct PlayRecord {
        std::string Source;
        std::string Clip;
        float Volume;
        bool Loop;
        double Time; // mixer time in seconds when it started
    };

    static constexpr size_t RecordCapacity = 512;

    void Update(double unscaledDelta) override;

    std::vector<PlayRecord> Played() const;
    // Clip names in the order they were played.
    std::vector<std::string> PlayedClips() const;
    void ClearRecords();
    double Now() const;

protected:
    void OnPlay(const Voice& voice) override;

private:
    static constexpr size_t NameRoom = 48;
    std::vector<PlayRecord> _records; // slots; the first _count are the record, oldest first
    size_t _count = 0;
    double _time = 0.0;
};

} // namespace Engine
