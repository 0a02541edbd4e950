/*
 * Queues down, move and up events for one finger into the engine's input and logs each of them.
 * The down flag keeps the sequence well formed: moves and ups are dropped while the finger is up.
 */
#include "game/devtools/runner/RunnerFinger.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Screen.h"

#include <cmath>

namespace Game::Runner {

namespace {
constexpr long FingerId = 1;
}

Engine::Vector2 RunnerFinger::ScreenSize() {
    return {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

Engine::Vector2 RunnerFinger::OnScreen(float x, float y) {
    const Engine::Vector2 size = ScreenSize();
    return {x * size.x, y * size.y};
}

void RunnerFinger::Log(const char* what, Engine::Vector2 position) {
    if (!_log) return;
    // The log gets whole pixels, so 107.6 is written as 108, while the input gets the exact value.
    _log(std::string("finger ") + what + " " + std::to_string(std::lround(position.x)) + " " +
         std::to_string(std::lround(position.y)));
}

void RunnerFinger::Down(Engine::Vector2 position) {
    // A press while the finger is down lifts it first, so no two downs follow each other without
    // an up between.
    if (_isDown) Up();
    Engine::InputSystem::Current().QueueFinger(FingerId, Engine::InputEvent::Kind::FingerDown, position);
    _isDown = true;
    _position = position;
    Log("down", position);
}

void RunnerFinger::MoveTo(Engine::Vector2 position) {
    if (!_isDown) return;
    Engine::InputSystem::Current().QueueFinger(FingerId, Engine::InputEvent::Kind::FingerMove, position);
    _position = position;
    Log("move", position);
}

void RunnerFinger::Up() {
    if (!_isDown) return;
    // The finger lifts where it was last put, since the caller gives no position.
    Engine::InputSystem::Current().QueueFinger(FingerId, Engine::InputEvent::Kind::FingerUp, _position);
    _isDown = false;
    Log("up", _position);
}

void RunnerFinger::Tap(Engine::Vector2 position) {
    Down(position);
    Up();
}

} // namespace Game::Runner
