/*
 * Turns the one chosen build mode into the flags that the rest of the game reads.
 */
#include "game/shell/startup/App.h"

#include "engine/app/Application.h"

#include <stdexcept>

namespace Game {

void App::SetMode(Mode mode) {
    // Checked before anything is written, so a refused second call leaves the flags as they were.
    if (_isInitialized) throw std::logic_error("App flags is already initialized!");
    _isInitialized = true;
    _mode = mode;
    // PreProduction counts as release yet keeps the console; Production has ads but no console.
    _isReleaseVersion = mode == Mode::PreProduction || mode == Mode::Production;
    _isPreProductionVersion = mode == Mode::PreProduction;
    _isDevVersion = !_isReleaseVersion;
    _isAdsAvailable = mode != Mode::DevelopmentNoAds;
    _isConsoleAvailable = _isDevVersion || mode == Mode::PreProduction;
}

void App::ValidateFlags() {
    if (!_isInitialized) SetMode(Mode::Production);
}

bool App::IsProgressAvailable() { return _isReleaseVersion || !Engine::Application::IsEditor(); }

void App::ResetForTests() {
    _isInitialized = false;
    _mode = Mode::Production;
    _isDevVersion = _isReleaseVersion = _isPreProductionVersion = _isAdsAvailable = _isConsoleAvailable = false;
}

} // namespace Game
