#pragma once

#include "engine/audio/AudioMixer.h"

#include <string>
#include <vector>

namespace Engine {

// The mixer of headless runs and of SDL's dummy audio driver: no device and no sound, but the
// voices advance with the frame's unscaled time (so sources stop at their clip's end) and
// every play is recorded for tests and logs.
class NullAudioMixer : public AudioMixer {
public:
    struct PlayRecord {
        std::string Source;
        std::string Clip;
        float Volume;
        bool Loop;
        double Time; // mixer time in seconds when it started
    };

    void Update(double unscaledDelta) override;

    std::vector<PlayRecord> Played() const;
    // Clip names in the order they were played.
    std::vector<std::string> PlayedClips() const;
    void ClearRecords();
    double Now() const;

protected:
    void OnPlay(const Voice& voice) override;

private:
    std::vector<PlayRecord> _records;
    double _time = 0.0;
};

} // namespace Engine
