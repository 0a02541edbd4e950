#pragma once

namespace Game {

// The app-tracking permission: a desktop or Android build has no prompt, so tracking counts as
// authorised.
class AppTrackingService {
public:
    static bool IsAppTrackingAuthorized() { return true; }
};

} // namespace Game
