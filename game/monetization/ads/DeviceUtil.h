#pragma once

namespace Game {

// What the game asks about the device. Every device counts as fast: nothing is scaled down.
class DeviceUtil {
public:
    static bool IsSlowDevice() { return false; }
};

} // namespace Game
