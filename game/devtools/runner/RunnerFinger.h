#pragma once

#include "engine/math/Vector.h"

#include <functional>
#include <string>

namespace Game::Runner {

// The runner's one finger on the screen, given to the engine's input like a real touch (so the
// UI's tap zone and the game's touch controller see it as they see a player). Every gesture is
// reported to the run's event log.
class RunnerFinger {
public:
    using Logger = std::function<void(const std::string&)>;
    explicit RunnerFinger(Logger log = {}) : _log(std::move(log)) {}

    bool IsDown() const { return _isDown; }
    Engine::Vector2 Position() const { return _position; }

    void Down(Engine::Vector2 position);
    void MoveTo(Engine::Vector2 position);
    void Up();
    // Down and up: the input spreads the two over two frames.
    void Tap(Engine::Vector2 position);

    // Screen positions from fractions of the screen (0..1 each way).
    static Engine::Vector2 OnScreen(float x, float y);
    static Engine::Vector2 ScreenSize();

private:
    void Log(const char* what, Engine::Vector2 position);

    Logger _log;
    bool _isDown = false;
    Engine::Vector2 _position{0.0f};
};

} // namespace Game::Runner
