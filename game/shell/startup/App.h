#pragma once

#include <optional>

namespace Game {

// The build and platform flags. A build mode is chosen once for the life of the process; until
// then the derived flags read false. Nothing in the start-up chooses one, so the first
// ValidateFlags() makes the game run as Production.
class App {
public:
    enum class Mode { Development = 0, DevelopmentNoAds = 1, PreProduction = 2, Production = 3 };

    // Throws std::logic_error("App flags is already initialized!") when a mode was chosen.
    static void SetMode(Mode mode);
    // Chooses Production when no mode was chosen yet.
    static void ValidateFlags();

    static bool IsInitialized() { return _isInitialized; }
    static std::optional<Mode> CurrentMode() { return _isInitialized ? std::optional<Mode>(_mode) : std::nullopt; }
    static bool IsDevVersion() { return _isDevVersion; }
    static bool IsReleaseVersion() { return _isReleaseVersion; }
    static bool IsPreProductionVersion() { return _isPreProductionVersion; }
    static bool IsAdsAvailable() { return _isAdsAvailable; }
    static bool IsConsoleAvailable() { return _isConsoleAvailable; }

    static constexpr bool IsAndroid = true;
    static constexpr bool IsIOS = false;
    static constexpr bool IsChineseVersion = false;
    static constexpr bool IsGlobalVersion = true;

    // Stored progress may be loaded: in release builds, and always outside the editor.
    static bool IsProgressAvailable();

    // Back to no mode chosen (tests only: a process chooses once).
    static void ResetForTests();

private:
    static inline bool _isInitialized = false;
    static inline Mode _mode = Mode::Production;
    static inline bool _isDevVersion = false;
    static inline bool _isReleaseVersion = false;
    static inline bool _isPreProductionVersion = false;
    static inline bool _isAdsAvailable = false;
    static inline bool _isConsoleAvailable = false;
};

} // namespace Game
