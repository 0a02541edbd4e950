#include "engine/audio/NullAudioMixer.h"

namespace Engine {

void NullAudioMixer::Update(double unscaledDelta) {
    if (unscaledDelta <= 0.0) return;
    Advance(unscaledDelta);
    std::lock_guard lock(_mutex);
    _time += unscaledDelta;
}

void NullAudioMixer::OnPlay(const Voice& voice) {
    _records.push_back({voice.Owner, voice.Clip->Name(), voice.Volume, voice.Loop, _time});
}

std::vector<NullAudioMixer::PlayRecord> NullAudioMixer::Played() const {
    std::lock_guard lock(_mutex);
    return _records;
}

std::vector<std::string> NullAudioMixer::PlayedClips() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    names.reserve(_records.size());
    for (const auto& r : _records) names.push_back(r.Clip);
    return names;
}

void NullAudioMixer::ClearRecords() {
    std::lock_guard lock(_mutex);
    _records.clear();
}

double NullAudioMixer::Now() const {
    std::lock_guard lock(_mutex);
    return _time;
}

} // namespace Engine
