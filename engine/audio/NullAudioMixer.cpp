/*
 * Keeps audio time without a device and logs the sounds started. Update moves the voices and then
 * the clock; OnPlay stamps a play with that clock and writes it into a reused slot. The readers
 * lock _mutex and return copies, so a caller's list stays as it was when later plays overwrite
 * slots.
 */
#include "engine/audio/NullAudioMixer.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

void NullAudioMixer::Update(double unscaledDelta) {
    if (unscaledDelta <= 0.0) return;
    Advance(unscaledDelta);
    std::lock_guard lock(_mutex);
    _time += unscaledDelta;
}

void NullAudioMixer::OnPlay(const Voice& voice) {
    if (_count == RecordCapacity) {
        // Rotating instead of erasing keeps the strings' storage. At play 513, records 256 to 511
        // move to the front, _count drops to 256 and the new play takes slot 256.
        const size_t half = RecordCapacity / 2;
        std::rotate(_records.begin(), _records.begin() + static_cast<std::ptrdiff_t>(half),
                    _records.begin() + static_cast<std::ptrdiff_t>(_count));
        _count -= half;
    }
    if (_records.empty()) {
        // All slots at once, each name with room for a usual path, so later plays only copy.
        _records.resize(RecordCapacity);
        for (PlayRecord& record : _records) {
            record.Source.reserve(NameRoom);
            record.Clip.reserve(NameRoom);
        }
    }
    PlayRecord& slot = _records[_count++];
    slot.Source.assign(voice.Owner);
    slot.Clip.assign(voice.Clip->Name());
    slot.Volume = voice.Volume;
    slot.Loop = voice.Loop;
    slot.Time = _time;
}

std::vector<NullAudioMixer::PlayRecord> NullAudioMixer::Played() const {
    std::lock_guard lock(_mutex);
    return {_records.begin(), _records.begin() + static_cast<std::ptrdiff_t>(_count)};
}

std::vector<std::string> NullAudioMixer::PlayedClips() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    names.reserve(_count);
    for (size_t i = 0; i < _count; ++i) names.push_back(_records[i].Clip);
    return names;
}

void NullAudioMixer::ClearRecords() {
    std::lock_guard lock(_mutex);
    // The slots stay allocated for reuse; _count alone says how many belong to the record.
    _count = 0;
}

double NullAudioMixer::Now() const {
    std::lock_guard lock(_mutex);
    return _time;
}

} // namespace Engine
