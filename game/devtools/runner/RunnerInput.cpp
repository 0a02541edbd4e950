#include "game/devtools/runner/RunnerInput.h"

#include <algorithm>
#include <cmath>

namespace Game::Runner {

// --- random ---

RandomInput::RandomInput(int seed)
    // Its own stream, apart from the engine's generator seeded with the same number.
    : _state(static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 0x9e3779b97f4a7c15ull + 0x2545f4914f6cdd1dull) {}

float RandomInput::Next01() {
    // splitmix64: small, and the same on every machine.
    uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void RandomInput::Reset(RunnerFinger& finger) {
    finger.Up();
    _framesLeft = 0;
}

void RandomInput::Frame(const PlayFrame& frame, RunnerFinger& finger) {
    if (frame.PopupShown) {
        Reset(finger);
        return;
    }
    if (_framesLeft > 0) {
        --_framesLeft;
        const float t = 1.0f - static_cast<float>(_framesLeft) / static_cast<float>(_length);
        finger.MoveTo(_from + (_to - _from) * t);
        if (_framesLeft == 0) finger.Up();
        return;
    }
    // About one gesture every 15 frames: a third of them taps, the rest swipes.
    if (Next01() >= 1.0f / 15.0f) return;
    const bool tap = Next01() < 0.3f;
    _from = RunnerFinger::OnScreen(0.05f + 0.9f * Next01(), 0.1f + 0.8f * Next01());
    if (tap) {
        finger.Tap(_from);
        return;
    }
    _to = RunnerFinger::OnScreen(0.05f + 0.9f * Next01(), 0.1f + 0.8f * Next01());
    _length = 4 + static_cast<int>(Next01() * 26.0f);
    _framesLeft = _length;
    finger.Down(_from);
}

// --- bot ---

void BotInput::Reset(RunnerFinger& finger) {
    finger.Up();
    _chestFrames = 0;
    _lifted = false;
}

void BotInput::Frame(const PlayFrame& frame, RunnerFinger& finger) {
    if (frame.PopupShown) {
        finger.Up();
        return;
    }
    if (frame.AtChest) {
        finger.Up();
        if (_chestFrames++ % ChestTapInterval == 0) finger.Tap(RunnerFinger::OnScreen(0.5f, 0.5f));
        return;
    }
    if (!frame.Running) {
        finger.Up();
        return;
    }
    static const std::vector<HazardSpan> none;
    _choice = _plan.ChooseOffset(frame.HeroDistance, frame.HeroOffset, frame.Hazards ? *frame.Hazards : none, frame.MaxOffset);
    if (!finger.IsDown()) {
        // Lifted at the edge last frame (the steering then holds where the hero is): down again
        // in the middle of the screen.
        finger.Down(RunnerFinger::OnScreen(0.5f, 0.3f));
        return;
    }
    const float width = RunnerFinger::ScreenSize().x;
    float move = Gain * (_choice - frame.HeroTarget) / std::max(frame.SwipeSpeed, 1e-3f);
    move = std::clamp(move, -MaxMovePerFrame, MaxMovePerFrame);
    if (std::fabs(move) < 1e-4f) return;
    Engine::Vector2 to = finger.Position();
    to.x += move * width;
    if (to.x < 0.03f * width || to.x > 0.97f * width) {
        finger.Up();
        return;
    }
    finger.MoveTo(to);
}

std::unique_ptr<RunnerInput> MakeInput(InputMode mode, int seed) {
    switch (mode) {
        case InputMode::Random: return std::make_unique<RandomInput>(seed);
        case InputMode::Bot: return std::make_unique<BotInput>();
        case InputMode::None: break;
    }
    return std::make_unique<NoInput>();
}

} // namespace Game::Runner
