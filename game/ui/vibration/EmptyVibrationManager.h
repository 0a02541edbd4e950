#pragma once

#include "engine/reflect/Reflect.h"
#include "game/ui/vibration/IVibrationManager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

// The manager of builds without a vibrator (the editor, desktop runs): it plays nothing and
// remembers what it was asked, so tests and the developer tools can read it. The history keeps
// the latest HistoryCapacity calls in a buffer reserved up front, so recording never allocates.
class EmptyVibrationManager : public IVibrationManager {
public:
    static constexpr size_t HistoryCapacity = 256;

    EmptyVibrationManager();

    void PlayVibration(VibrationType type) override;

    // Every call since the start or the last Clear, by type and in all.
    uint64_t Count(VibrationType type) const;
    uint64_t TotalCount() const { return _total; }
    // The latest calls, oldest first.
    const std::vector<VibrationType>& History() const { return _history; }
    void Clear();

private:
    std::array<uint64_t, 7> _counts{};
    uint64_t _total = 0;
    std::vector<VibrationType> _history;
};
REFLECT_TYPE(EmptyVibrationManager, Game::IVibrationManager);

} // namespace Game
